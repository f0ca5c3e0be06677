/*
 * Times two engine paths: a whole Runtime frame over updating objects, and turning JSON text into
 * a scene. Both rely on the small Idle component, which the scene text refers to by its registered
 * name, BenchIdle. main turns off the log echo and registers the engine's types before the
 * benchmarks run. The frame benchmark works on the global Runtime, so it resets it before and
 * after to keep its objects out of other runs.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"

namespace {

struct Idle : engine::Component {
    int ticks = 0;
    float speed = 1;
    void Update() override { ++ticks; }
    static void Describe(engine::TypeBuilder<Idle>& t) { t.Field("speed", &Idle::speed); }
};
ENGINE_REGISTER_TYPE_AS(Idle, "BenchIdle");

// One frame of the whole loop over 1,000 objects that each carry one updating component.
void BM_FrameOverIdleObjects(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Scene* scene = engine::Runtime::ActiveScene();
    for (int i = 0; i < 1000; ++i) scene->CreateObject("Object" + std::to_string(i))->AddComponent<Idle>();
    // One frame runs untimed, so one-off work on the new components stays out of the measurement.
    engine::Runtime::Frame(1.0f / 60);
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOverIdleObjects)->Unit(benchmark::kMicrosecond);

// Only whole panels are made, and the panels themselves are not counted: 500 gives 10 panels and
// 500 items, 120 gives 2 panels and 100 items, and anything under 50 gives an empty list.
engine::Json SceneOf(int count) {
    engine::Json objects = engine::Json::array();
    // Ten panels of fifty children each: the shape of a real menu scene.
    for (int p = 0; p < count / 50; ++p) {
        engine::Json panel = {
            {"name", "Panel" + std::to_string(p)}, {"position", {p, 0}}, {"children", engine::Json::array()}};
        for (int c = 0; c < 50; ++c) {
            // The extra braces around the component make a list holding one object; with one pair
            // fewer it would be a plain object.
            panel["children"].push_back({{"name", "Item" + std::to_string(c)},
                                         {"position", {c, c}},
                                         {"components", {{{"type", "BenchIdle"}, {"speed", c * 0.5}}}}});
        }
        objects.push_back(panel);
    }
    return {{"objects", objects}};
}

// Parsing the text and building the 500 objects, as a scene load does.
void BM_LoadSceneOf500Objects(benchmark::State& state) {
    std::string text = SceneOf(500).dump();
    for (auto _ : state) {
        std::string error;
        auto scene = engine::SceneLoader::BuildScene(engine::Json::parse(text), "Bench", -1, "bench", error);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
