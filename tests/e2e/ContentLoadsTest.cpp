/*
 * Loads the JSON files in the content tree's scenes and templates folders through the engine's own
 * loader, so the set under test follows the folder and not a list kept here. SetUp points the
 * engine at the content root before a load, and the runtime is reset between files so that one
 * load does not build on another.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "support/EngineTest.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::filesystem::path dir = std::filesystem::path(STYLEDUEL_CONTENT_ROOT) / folder;
    // A missing folder gives an empty list, so the loop over it checks nothing and its test
    // passes.
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

class ContentLoadsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentPaths::SetRoot(STYLEDUEL_CONTENT_ROOT);
    }
};

}  // namespace

// Every designer-made file must load: a typo in a field or a path fails here, naming the file,
// the object and the field.
TEST_F(ContentLoadsTest, EverySceneLoads) {
    for (const std::string& name : NamesIn("scenes")) {
        std::string error;
        auto scene = engine::SceneLoader::LoadScene(name, -1, error);
        EXPECT_NE(scene, nullptr) << name << ": " << error;
        engine::Runtime::Reset();
    }
}

TEST_F(ContentLoadsTest, EveryTemplateInstantiates) {
    for (const std::string& name : NamesIn("templates")) {
        // Emptied per template, so the first line quoted on failure comes from this one.
        engine::Log::Clear();
        EXPECT_NE(engine::SceneLoader::Instantiate(name), nullptr) << name << ": " << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().front().text);
        engine::Runtime::Reset();
    }
}
