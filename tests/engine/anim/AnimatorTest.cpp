/*
 * Checks that an animator plays clips by state name and writes their tracks to its object and the
 * object's children. Most tests share one small character scene, loaded from JSON in SetUp, then
 * call Play and advance the engine with Step. Sixty steps make one second, so the expected values
 * follow from the key times. The last test loads faulty clips through LoadError and looks at the
 * message.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

using engine::Animator;
using engine::GameObject;
using engine::Json;
using engine::Runtime;
using engine::Vector3;

namespace {

// Body is moved by a looping clip, and the root by two clips that do not loop. Move2 gives no
// length, Fast plays Move1 at double speed, and Empty has no clip. A missing or empty path means
// the animator's own object. Glow starts inactive, so its track can be seen switching it on.
constexpr const char* kCharacter = R"({"objects": [
  {"name": "Character", "components": [
    {"type": "Animator", "defaultState": "Idle",
     "clips": [
       {"name": "Idle", "loop": true, "length": 1,
        "tracks": [{"path": "Body", "property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]},
       {"name": "Move1", "length": 0.5,
        "tracks": [{"path": "", "property": "localPosition", "keys": [[0, 0, 0], [0.5, 100, 50]]},
                   {"path": "Body", "property": "localScale", "keys": [[0, 1], [0.5, 2]]}]},
       {"name": "Move2",
        "tracks": [{"property": "localPosition", "keys": [[0, 100, 50], [0.75, -100, 0, 3]]},
                   {"path": "Body/Glow", "property": "active", "keys": [[0, 0], [0.5, 1]]}]}
     ],
     "states": [
       {"name": "Idle", "clip": "Idle"},
       {"name": "CharacterMove1", "clip": "Move1"},
       {"name": "CharacterMove2", "clip": "Move2"},
       {"name": "Fast", "clip": "Move1", "speed": 2},
       {"name": "Empty"}
     ]}
  ], "children": [
    {"name": "Body", "children": [{"name": "Glow", "active": false}]}
  ]}
]})";

class AnimatorTest : public AnimTest {
protected:
    // The base SetUp must come first, since it prepares the engine and kills old tweens. The
    // objects are looked up after the scene becomes active.
    void SetUp() override {
        AnimTest::SetUp();
        std::string error;
        auto scene = engine::SceneLoader::BuildScene(Json::parse(kCharacter), "Test", 0, "test.json", error);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with
        // the null pointers.
        ASSERT_TRUE(scene) << error;
        Runtime::ReplaceActiveScene(std::move(scene));
        character = Runtime::Find("Character");
        body = character->FindChild("Body");
        animator = character->GetComponent<Animator>();
    }
    // These three point into the active scene, which owns the objects; replacing the scene would
    // leave them dangling.
    GameObject* character = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

// Wraps one clip in a minimal scene and returns the load error, or an empty string when the scene
// loads.
std::string LoadError(const char* clip) {
    std::string doc = std::string(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [)") + clip + "]}]}]}";
    std::string error;
    auto scene = engine::SceneLoader::BuildScene(Json::parse(doc), "Bad", 0, "bad.json", error);
    return scene ? "" : error;
}

}  // namespace

TEST_F(AnimatorTest, PlaysItsDefaultStateOnEnableAndLoopsIt) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetCurrentClipLength(), 1);
    // Fifteen steps are 0.25 s, halfway to the key of 10 degrees at 0.5 s, hence 5. Sixty more are
    // one whole loop of the 1 s clip, so the angle is the same again.
    Step(15);
    EXPECT_NEAR(body->transform().localRotation(), 5, 0.05);
    Step(60);
    EXPECT_NEAR(body->transform().localRotation(), 5, 0.05);
}

TEST_F(AnimatorTest, ReportsTheNewClipLengthRightAfterPlay) {
    // There is no Step between Play and the checks: state and length must already be the new ones
    // when Play returns.
    animator->Play("CharacterMove2");
    EXPECT_EQ(animator->CurrentStateName(), "CharacterMove2");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.75f);  // the last key time, no length given
    animator->Play("CharacterMove1");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.5f);
    animator->Play("Empty");
    EXPECT_EQ(animator->CurrentStateName(), "Empty");
    EXPECT_EQ(animator->GetCurrentClipLength(), 0);
    EXPECT_EQ(animator->GetCurrentClip(), nullptr);
}

TEST_F(AnimatorTest, TracksInterpolateAndAClipThatDoesNotLoopHoldsItsEnd) {
    animator->Play("CharacterMove1");
    // At 0.25 s of a 0.5 s clip, position is half of (100, 50) and scale is halfway from 1 to 2.
    // The scale key leaves z at 1.
    Step(15);
    Vector3 p = character->transform().localPosition();
    EXPECT_NEAR(p.x, 50, 0.1);
    EXPECT_NEAR(p.y, 25, 0.1);
    EXPECT_NEAR(body->transform().localScale().x, 1.5f, 0.01);
    EXPECT_EQ(body->transform().localScale().z, 1);
    // Brings the total to 0.75 s, well past the clip's end.
    Step(30);
    EXPECT_EQ(character->transform().localPosition(), Vector3(100, 50, 0));
    // It keeps writing the held values: a move by code is undone at the next step.
    character->transform().localPosition({0, 0, 0});
    Step();
    EXPECT_EQ(character->transform().localPosition(), Vector3(100, 50, 0));
}

TEST_F(AnimatorTest, StateSpeedAndActiveTracks) {
    animator->Play("Fast");
    // At speed 2 the 0.5 s clip needs 0.25 s, which is 15 steps; the extra one covers rounding.
    Step(16);
    EXPECT_EQ(character->transform().localPosition(), Vector3(100, 50, 0));

    // Glow is inactive at this point, so the lookup has to include inactive objects.
    GameObject* glow = Runtime::FindIncludingInactive("Character/Body/Glow");
    animator->Play("CharacterMove2");
    Step();
    EXPECT_FALSE(glow->activeSelf());
    // The total is now 31 steps, just past the key at 0.5 s that turns Glow on. The next 20 pass
    // the end of the clip at 0.75 s.
    Step(30);
    EXPECT_TRUE(glow->activeSelf());
    Step(20);
    EXPECT_EQ(character->transform().localPosition(), Vector3(-100, 0, 3));
}

TEST_F(AnimatorTest, DisablingPausesDeactivatingRewindsToTheDefault) {
    animator->Play("CharacterMove1");
    Step(15);
    animator->SetEnabled(false);
    const Vector3 paused = character->transform().localPosition();
    Step(30);
    EXPECT_EQ(character->transform().localPosition(), paused);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "CharacterMove1");
    // 15 steps before the pause and 16 after it make 31, just past the 0.5 s clip. Had enabling
    // rewound the clip, 16 steps would reach only about x = 53.
    Step(16);
    EXPECT_EQ(character->transform().localPosition(), Vector3(100, 50, 0));

    // Deactivating the object, unlike disabling the component, drops the current state, so the
    // default one plays again.
    character->SetActive(false);
    character->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndIgnored) {
    animator->Play("CharacterMove1");
    // Differs from the real state in case alone: state names are case sensitive, and a failed Play
    // leaves the current state as it was.
    animator->Play("charactermove1");
    EXPECT_EQ(animator->CurrentStateName(), "CharacterMove1");
    EXPECT_TRUE(engine::Log::Contains("no state named charactermove1"));
}

TEST_F(AnimatorTest, DrivesAlphaThroughAnAlphaTarget) {
    GameObject* o = Runtime::ActiveScene()->CreateObject("Fader");
    // The probe sits on the animator's own object, where the track, having no path, looks for its
    // alpha target.
    auto* probe = o->AddComponent<AlphaProbe>();
    auto* a = o->AddComponent<Animator>();
    engine::AnimationClip clip;
    clip.name = "FadeOut";
    clip.length = 1;
    engine::AnimationTrack track;
    track.property = engine::AnimatedProperty::Alpha;
    track.keys = {{0, {1, 0, 0}, 1}, {1, {0, 0, 0}, 1}};
    clip.tracks.push_back(track);
    // The clip is added after the component was created, so Play has to come after this line.
    a->clips.push_back(clip);
    a->Play("FadeOut");  // no states declared: each clip is a state of its name
    // Half of the 1 s clip, so alpha is halfway from 1 to 0.
    Step(30);
    EXPECT_NEAR(probe->alpha, 0.5f, 0.01);
}

TEST(AnimatorClips, MalformedClipsFailTheLoadNamingTheProblem) {
    EXPECT_NE(LoadError(R"({"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]})").find("colour"),
              std::string::npos);
    // Rotation takes one value per key, so a key with a time and two values is refused.
    EXPECT_NE(LoadError(R"({"name": "A", "tracks": [{"property": "rotation", "keys": [[0, 1, 2]]}]})")
                  .find("clips"),
              std::string::npos);
    EXPECT_NE(LoadError(R"({"length": 1})").find("needs a name"), std::string::npos);
    EXPECT_NE(LoadError(R"({"name": "A", "loops": true})").find("loops"), std::string::npos);
    // An empty key list and a path that names no child are both accepted at load time.
    EXPECT_EQ(LoadError(R"({"name": "A", "loop": true, "tracks": [{"path": "X", "property": "alpha", "keys": []}]})"), "");
}
