/*
 * Tests a registry that finds particle systems by name and plays, moves or stops them. SetUp
 * builds a small scene from JSON for each test, with one effect that has a child system and one
 * that has none. The last test turns to the shipped content and matches its registry against the
 * item assets. The log is part of the contract: an unknown name leaves a message, and calls that
 * succeed leave the log empty.
 */
#include "game/services/ParticleManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/fx/ParticleSystem.h"
#include "game/wardrobe/ItemInfoForUnlock.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// A registry as a scene lays it out: each effect an object of its own, one with a child system.
const char* kRegistry = R"({
  "name": "Particles",
  "components": [{"type": "ParticleManager", "particles": {"Tops": "Particles/TopsFx", "Hair": "Particles/HairFx"}}],
  "children": [
    {"name": "TopsFx", "position": [1, 2, 0],
     "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false, "burstCount": 5,
                     "rateOverTime": 0}],
     "children": [{"name": "Glow", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
    {"name": "HairFx", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}
  ]
})";

// The pointers are looked up once in SetUp and belong to the scene, so nothing here deletes them.
class ParticleManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        // Paths in the registry table begin with the root's own name ("Particles/TopsFx"), while
        // the FindChild paths below are relative to the root ("TopsFx").
        root = engine::SceneLoader::InstantiateJson(engine::Json::parse(kRegistry), nullptr, "particles", &error);
        // A fatal failure in SetUp makes the test framework skip the test body, so a failed load
        // reports the loader's error instead of crashing on null pointers.
        ASSERT_NE(root, nullptr) << error;
        manager = root->GetComponent<ParticleManager>();
        tops = root->FindChild("TopsFx")->GetComponent<ParticleSystem>();
        glow = root->FindChild("TopsFx/Glow")->GetComponent<ParticleSystem>();
        hair = root->FindChild("HairFx")->GetComponent<ParticleSystem>();
    }

    GameObject* root = nullptr;
    ParticleManager* manager = nullptr;
    ParticleSystem *tops = nullptr, *glow = nullptr, *hair = nullptr;
};

TEST_F(ParticleManagerTest, TheSceneTableMapsEachNameToItsSystem) {
    ASSERT_EQ(manager->particles.size(), 2u);
    EXPECT_EQ(manager->particles["Tops"].Get(), tops);
    EXPECT_EQ(manager->particles["Hair"].Get(), hair);
}

TEST_F(ParticleManagerTest, PlayStartsTheEffectWithItsChildrenAndMovesItOnlyWhenAsked) {
    manager->PlayParticle("Tops", {3, -1, 0}, true);
    EXPECT_TRUE(tops->isPlaying());
    EXPECT_TRUE(glow->isPlaying());
    // Playing one entry reaches down to its child system but not across to its sibling.
    EXPECT_FALSE(hair->isPlaying());
    EXPECT_EQ(tops->transform().position(), Vector3(3, -1, 0));

    // With the flag false the position argument is ignored: (9, 9, 0) is passed and the effect
    // stays at (3, -1, 0).
    manager->PlayParticle("Tops", {9, 9, 0}, false);
    EXPECT_EQ(tops->transform().position(), Vector3(3, -1, 0)) << "plays where it was last placed";

    // Two requests in one frame: the second position wins.
    manager->PlayParticle("Hair", {1, 1, 0}, true);
    manager->PlayParticle("Hair", {-2, 4, 0}, true);
    EXPECT_EQ(hair->transform().position(), Vector3(-2, 4, 0));
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(ParticleManagerTest, NamesMatchExactlyAndAnUnknownOneIsLoggedForPlayAndStop) {
    // Differs from the key "Tops" in case alone. The effect must stay idle at (1, 2, 0), its
    // position in the JSON, which shows that no near match was used.
    manager->PlayParticle("tops", {5, 5, 0}, true);
    EXPECT_TRUE(engine::Log::Contains("Particle effect not found: tops"));
    EXPECT_FALSE(tops->isPlaying());
    EXPECT_EQ(tops->transform().position(), Vector3(1, 2, 0));

    // Empties the log so that the next check sees what StopParticle wrote and nothing from the
    // play request.
    engine::Log::Clear();
    manager->StopParticle("Shoes");
    EXPECT_TRUE(engine::Log::Contains("Particle effect not found: Shoes"));
}

TEST_F(ParticleManagerTest, StopEndsEmissionButLetsLiveParticlesFinish) {
    manager->PlayParticle("Tops", {0, 0, 0}, false);
    // Particles appear when a frame runs, not when play is called. The rate is 0, so they come
    // from the burst of 5.
    Step();
    // Fatal, because the later check that particles outlive the stop means nothing if there were
    // none to begin with.
    ASSERT_GT(tops->particleCount(), 0);
    manager->StopParticle("Tops");
    EXPECT_FALSE(tops->isEmitting());
    EXPECT_FALSE(glow->isEmitting());
    EXPECT_GT(tops->particleCount(), 0);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(ParticleManagerTest, TheShippedRegistryHasAPutOnEffectForEveryCategoryAsset) {
    // Points content loading back at the root saved by the base fixture. It has to come before the
    // first load of a shipped scene or asset.
    engine::ContentPaths::SetRoot(savedContentRoot_);
    GameObject* shipped = engine::SceneLoader::Instantiate("Particles");
    ASSERT_NE(shipped, nullptr);
    auto* registry = shipped->GetComponent<ParticleManager>();
    ASSERT_NE(registry, nullptr);
    for (const char* category : {"Tops", "Hair", "Shoes", "Bags", "Necklaces", "Earrings", "Headwear", "Lips", "Eyes",
                                 "Cheeks", "Lashes"}) {
        SCOPED_TRACE(category);
        auto asset = engine::AssetDatabase::Load<ItemInfoForUnlock>(category);
        ASSERT_TRUE(asset);
        // The registry is keyed by the name stored in the asset, which need not equal the category
        // used to load it.
        auto it = registry->particles.find(asset->name);
        ASSERT_NE(it, registry->particles.end());
        ASSERT_TRUE(it->second);
        EXPECT_FALSE(it->second->isPlaying()) << "effects wait for an item to be put on";
        registry->PlayParticle(asset->name, {0, 0, 0}, true);
        EXPECT_TRUE(it->second->isPlaying());
    }
    // Eleven categories were looked up above, so with distinct asset names this also rules out
    // entries that belong to no category.
    EXPECT_EQ(registry->particles.size(), 11u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
