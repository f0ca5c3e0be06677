/*
 * Checks the component that plays one tween described by its fields, mostly as loaded from a
 * scene. Load builds a scene from a JSON object list and makes it active, which enables the
 * components and starts those that play automatically. The tests then advance time with Step and
 * restart animations by id, by object or by toggling the object. Sixty steps are one second, and
 * the tests add a step to a duration so that rounding cannot leave the tween unfinished.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

using engine::GameObject;
using engine::Json;
using engine::Runtime;
using engine::TweenAnimation;
using engine::Vector3;

namespace {

class TweenAnimationTest : public AnimTest {
protected:
    /// Builds and activates a scene from `objects`; false (with the error) when it fails.
    bool Load(const char* objects, std::string* errorOut = nullptr) {
        // Takes just the object array and wraps it in the document that the loader expects.
        std::string error;
        auto scene = engine::SceneLoader::BuildScene(Json::parse(std::string(R"({"objects": )") + objects + "}"),
                                                     "Test", 0, "test.json", error);
        // Copied before the check, so the caller gets the message when the load fails.
        if (errorOut) *errorOut = error;
        if (!scene) return false;
        Runtime::ReplaceActiveScene(std::move(scene));
        return true;
    }
};

}  // namespace

TEST_F(TweenAnimationTest, AutoPlaysOnEnableAndRestartsByIdFromItsStart) {
    ASSERT_TRUE(Load(R"([
      {"name": "Bar", "position": [0, 100], "components": [
        {"type": "TweenAnimation", "animationType": "LocalMove", "id": "BtnsCome", "from": [0, -400],
         "to": [0, 0], "duration": 0.5, "ease": "OutBack"}
      ]},
      {"name": "Other", "components": [
        {"type": "TweenAnimation", "id": "Pulse", "animationType": "Scale", "to": 1.2, "duration": 0.25, "autoPlay": false}
      ]}
    ])"));
    GameObject* bar = Runtime::Find("Bar");
    GameObject* other = Runtime::Find("Other");
    // No step has run yet: the start value is applied on enabling and replaces the position of 100
    // given in the scene.
    EXPECT_EQ(bar->transform().localPosition(), Vector3(0, -400, 0));
    Step(31);
    EXPECT_EQ(bar->transform().localPosition(), Vector3(0, 0, 0));
    // With autoPlay off the scale stays untouched until the animation is restarted by id below.
    EXPECT_EQ(other->transform().localScale(), Vector3(1, 1, 1));

    // Moves the object away, so that a restart can be seen to jump to "from" and not to carry on
    // from here.
    bar->transform().localPosition({50, 50, 0});
    // Restart looks on the given object and returns how many animations it restarted. Bar has no
    // Pulse, so the result is 0, although another object has one.
    EXPECT_EQ(TweenAnimation::Restart(bar, "Pulse"), 0);
    EXPECT_EQ(TweenAnimation::Restart(bar, "BtnsCome"), 1);
    EXPECT_EQ(bar->transform().localPosition(), Vector3(0, -400, 0));
    EXPECT_TRUE(bar->GetComponent<TweenAnimation>()->IsPlaying());
    Step(31);
    EXPECT_EQ(bar->transform().localPosition(), Vector3(0, 0, 0));

    // RestartById needs no object and finds the one on Other.
    EXPECT_EQ(TweenAnimation::RestartById("Pulse"), 1);
    Step(16);
    EXPECT_NEAR(other->transform().localScale().x, 1.2f, 1e-5);
}

TEST_F(TweenAnimationTest, WithoutFromItKeepsTheStartOfItsFirstPlay) {
    ASSERT_TRUE(Load(R"([
      {"name": "Star", "scale": 0.5, "components": [
        {"type": "TweenAnimation", "id": "onClick", "animationType": "Scale", "to": 1, "duration": 0.2}
      ]}
    ])"));
    GameObject* star = Runtime::Find("Star");
    Step(13);
    EXPECT_NEAR(star->transform().localScale().x, 1, 1e-5);
    // The object now has scale 1. Restarting returns it to 0.5, the scale captured by the first
    // play; reading the start afresh would animate from 1 to 1 and show nothing.
    TweenAnimation::RestartById("onClick");
    EXPECT_NEAR(star->transform().localScale().x, 0.5f, 1e-5);
}

TEST_F(TweenAnimationTest, DisablingKillsItAndEnablingRestartsIt) {
    ASSERT_TRUE(Load(R"([
      {"name": "Y", "components": [
        {"type": "TweenAnimation", "animationType": "LocalMoveY", "from": -10, "to": 10, "duration": 1, "ease": "Linear"}
      ]}
    ])"));
    GameObject* y = Runtime::Find("Y");
    // Half of the 1 s linear move from -10 to 10, so y is about 0.
    Step(30);
    y->SetActive(false);
    const float stopped = y->transform().localPosition().y;
    EXPECT_NEAR(stopped, 0, 0.1);
    Step(30);
    EXPECT_EQ(y->transform().localPosition().y, stopped);
    // Enabling plays from the beginning again, so y jumps to -10 and does not resume near 0.
    y->SetActive(true);
    EXPECT_EQ(y->transform().localPosition().y, -10);
}

TEST_F(TweenAnimationTest, FadesTheObjectsAlphaTarget) {
    GameObject* o = Runtime::ActiveScene()->CreateObject("Panel");
    auto* probe = o->AddComponent<AlphaProbe>();
    auto* fade = o->AddComponent<TweenAnimation>();
    fade->type = engine::TweenAnimationType::Fade;
    fade->from = {{1, 1, 1}, true, true};
    fade->to = {{0, 0, 0}, true, true};
    fade->duration = 0.5f;
    // The component was created before its fields were filled in, so it is restarted here to play
    // with these values.
    fade->Restart();
    EXPECT_EQ(probe->alpha, 1);
    Step(31);
    EXPECT_EQ(probe->alpha, 0);
}

TEST_F(TweenAnimationTest, BadFieldsFailTheLoad) {
    // An unknown enum name fails the whole load, and the message must name the field that holds
    // it.
    std::string error;
    EXPECT_FALSE(Load(R"([{"name": "A", "components": [{"type": "TweenAnimation", "ease": "Wobbly"}]}])", &error));
    EXPECT_NE(error.find("ease"), std::string::npos) << error;
    EXPECT_FALSE(Load(R"([{"name": "A", "components": [{"type": "TweenAnimation", "loopType": "PingPong"}]}])", &error));
    EXPECT_NE(error.find("loopType"), std::string::npos) << error;
}
