/*
 * Runs particle systems frame by frame and checks emission, lifetime, motion, drawing and loading
 * from content. Burst makes a stopped system with fixed settings; a test then changes what it
 * needs, calls Play and counts particles after Step. Particles first appear in the step after
 * Play, so an age is counted from that step. Frame counts are chosen a little off the exact
 * limits, so rounding does not decide a result.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Runtime;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    /// A one-shot burst: `count` particles living `lifetime` seconds, no steady emission.
    ParticleSystem* Burst(const char* name, int count, float lifetime, GameObject* parent = nullptr) {
        GameObject* o = Runtime::ActiveScene()->CreateObject(name, parent);
        auto* p = o->AddComponent<ParticleSystem>();
        // A system plays on awake unless told otherwise, so it is stopped before its settings
        // change. Passing false leaves child systems alone.
        p->Stop(false);
        p->playOnAwake = false;
        p->looping = false;
        // 0.2 s is twelve frames; a one-shot system stops emitting after that.
        p->duration = 0.2f;
        p->rateOverTime = 0;
        p->burstCount = count;
        p->startLifetime = lifetime;
        return p;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, StoppedParticlesLiveOutTheirLifetimeAndThenAreGone) {
    ParticleSystem* p = Burst("Sparkle", 12, 1);
    p->looping = true;
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);  // emission happens in the frame's animate step
    Step();
    EXPECT_EQ(p->particleCount(), 12);
    // Stopping in the first cycle prevents another burst, which a looping system would emit after
    // 0.2 s. The particles already out live on.
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // 58 frames after emission the age is 0.97 s, just under the lifetime of 1; three more take it
    // past the end.
    Step(58);
    EXPECT_EQ(p->particleCount(), 12);
    Step(3);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, AOneShotSystemPlaysUntilItsLastParticleDies) {
    ParticleSystem* p = Burst("Puff", 5, 0.5f);
    p->Play();
    // 20 frames are 0.33 s: past the duration of 0.2, so emission is over, but short of the
    // lifetime of 0.5, so the system still counts as playing.
    Step(20);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 5);
    Step(12);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    // Playing again starts a new cycle with a new burst.
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, RateEmissionAndTheParticleCap) {
    ParticleSystem* p = Burst("Rain", 0, 10);
    p->looping = true;
    p->duration = 1;
    p->rateOverTime = 30;
    p->Play();
    // One second at 30 per second gives about 30, and none die, since they live for 10 s. The
    // margin of one allows for rounding at the frame edges.
    Step(60);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->maxParticles = 40;
    // Another second would bring the total to about 60, so the cap is what holds it at 40.
    Step(60);
    EXPECT_EQ(p->particleCount(), 40);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* root = Burst("Root", 3, 5);
    ParticleSystem* child = Burst("Child", 4, 5, root->gameObject());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    Step();
    EXPECT_EQ(child->particleCount(), 4);
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 4);
    // With false only this system starts; playing a child does not start its parent either.
    child->Play(false);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(ParticleSystemTest, MotionGravityAndSpaces) {
    ParticleSystem* p = Burst("Fall", 1, 5);
    p->spreadAngle = 0;
    p->direction = 0;  // to the right
    p->startSpeed = 2;
    p->gravity = {0, -10};
    p->Play();
    Step();
    // The step before this emits the particle, and these 30 frames move it for 0.5 s: x = 2 * 0.5
    // = 1, and y is about -10 * 0.25 / 2 = -1.25.
    Step(30);
    const auto& q = p->particles().front();
    EXPECT_NEAR(q.position.x, 1, 0.01);
    EXPECT_LT(q.position.y, -1);

    // Local particles follow their object; world ones stay where they were emitted.
    ParticleSystem* world = Burst("World", 1, 5);
    world->worldSpace = true;
    world->startSpeed = 0;
    world->transform().position({3, 4, 0});
    world->Play();
    Step();
    world->transform().position({-3, 0, 0});
    Step();
    EXPECT_NEAR(world->particles().front().position.x, 3, 1e-5);
    EXPECT_NEAR(world->particles().front().position.y, 4, 1e-5);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding comes before the system is built, so each draw made for it comes from the same
        // point of the sequence.
        engine::Random::Seed(42);
        ParticleSystem* p = Burst("Seeded", 8, 5);
        p->startSpeed = {1, 3};
        p->spreadAngle = 180;
        p->Play();
        Step(10);
        std::vector<engine::Vector2> positions;
        for (const auto& q : p->particles()) positions.push_back(q.position);
        // Removes the system, so that the second run starts without the first one's particles.
        Runtime::Destroy(p->gameObject());
        Step();
        return positions;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first, second);
    // Guards against a hollow pass: without random spread all positions would be equal and the
    // comparison above would prove nothing.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleSystemTest, DrawsOneCommandPerParticleFadingOverItsLife) {
    GameObject* cam = Runtime::ActiveScene()->CreateObject("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    ParticleSystem* p = Burst("Glow", 3, 1);
    p->startSpeed = 0;
    p->startSize = 0.5f;
    p->startColor = {1, 0.8f, 0.2f, 1};
    p->colorOverLifetime = true;
    p->endColor = {1, 0.8f, 0.2f, 0};
    p->sortingOrder(7);
    p->Play();
    // The particles are then about half way through their 1 s life, so alpha, fading from 1 to 0,
    // is near 0.5.
    Step(30);
    engine::DrawList list;
    p->Draw(*camera, list);
    ASSERT_EQ(list.commands.size(), 3u);
    const auto& cmd = list.commands.front();
    EXPECT_EQ(cmd.kind, engine::DrawCommand::Kind::Rect);
    EXPECT_NEAR(cmd.color.a, 0.5f, 0.02);
    EXPECT_NEAR(cmd.dest.w, 0.5f * camera->PixelsPerUnit(), 1e-3);
    // dest.x is the left edge, so half the width is added to get the centre. A particle at rest at
    // the origin lands in the middle of the view.
    EXPECT_NEAR(cmd.dest.x + cmd.dest.w / 2, list.width / 2.0f, 1e-3);
    EXPECT_EQ(p->sortingOrder(), 7);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeFromContentAndClearsWhenDeactivated) {
    std::string error;
    auto scene = engine::SceneLoader::BuildScene(engine::Json::parse(R"({"objects": [
      {"name": "Shirt", "components": [
        {"type": "ParticleSystem", "duration": 1, "looping": false, "burstCount": 20, "rateOverTime": 0,
         "startLifetime": [0.5, 1], "startSpeed": [1, 2], "startSize": 0.2, "spreadAngle": 360,
         "startColor": "#FFD0E0", "colorOverLifetime": true, "endColor": [1, 1, 1, 0],
         "sizeOverLifetime": {"keys": [[0, 1], [1, 0]]}, "gravity": [0, -2], "sortingOrder": 5}
      ]}
    ]})"),
                                                 "Test", 0, "test.json", error);
    ASSERT_TRUE(scene) << error;
    // Hands over ownership of the scene; the system is already playing once it is active, before
    // any step.
    Runtime::ReplaceActiveScene(std::move(scene));
    auto* p = Runtime::Find("Shirt")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    Step();
    // The shortest possible lifetime is 0.5 s, so all 20 are still alive after one frame.
    EXPECT_EQ(p->particleCount(), 20);
    p->gameObject()->SetActive(false);
    // Unlike Stop, deactivating drops the living particles at once, without a step.
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}
