#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/wardrobe/RayCast2D.h"
#include "game/wardrobe/SpriteClicked.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Input;
using engine::Runtime;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class DragTest : public EngineTest {
protected:
    /// A main camera at depth `cameraZ` and the scene's dispatcher.
    void MakeScene(float cameraZ) {
        GameObject* camObject = Runtime::ActiveScene()->CreateObject("Main Camera");
        camObject->tag("MainCamera");
        camObject->transform().position({0, 0, cameraZ});
        camera = camObject->AddComponent<engine::Camera>();
        Runtime::ActiveScene()->CreateObject("RayCast")->AddComponent<RayCast2D>();
    }
    /// A draggable one-unit square at `at`.
    SpriteClicked* MakeSprite(const char* name, Vector3 at) {
        GameObject* o = Runtime::ActiveScene()->CreateObject(name);
        o->transform().position(at);
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        return o->AddComponent<SpriteClicked>();
    }
    engine::Vector2 Screen(float x, float y) const {
        Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    /// One frame with the pointer at world (x, y) and the button in state `down`.
    void Frame(float x, float y, bool down) {
        Input::BeginFrame();
        Input::FeedPointerButton(Screen(x, y), down);
        Step(1, kDt);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(DragTest, PressAndReleaseWithoutMovingTakesTheOffsetZWhileHeldAndTheGlideRestoresIt) {
    MakeScene(-10);
    SpriteClicked* sprite = MakeSprite("Deco", {1, 1, 0});
    Step();
    Frame(1.2f, 1.1f, true);
    EXPECT_EQ(sprite->originalPosition, Vector3(1, 1, 0));
    EXPECT_NEAR(sprite->offset.x, -0.2f, 1e-5);
    EXPECT_NEAR(sprite->offset.z, 10.0f, 1e-5) << "sprite z minus the pointer's world z";
    Vector3 held = sprite->transform().position();
    EXPECT_NEAR(held.x, 1, 1e-4);
    EXPECT_NEAR(held.y, 1, 1e-4);
    EXPECT_FLOAT_EQ(held.z, 10) << "dragged at offset.z, not at the press z";

    Frame(1.2f, 1.1f, false);
    EXPECT_FALSE(sprite->isControlEnable);
    for (int i = 0; i < 30 && !sprite->isControlEnable; ++i) Frame(1.2f, 1.1f, false);
    EXPECT_TRUE(sprite->isControlEnable);
    EXPECT_EQ(sprite->transform().position(), Vector3(1, 1, 0));
}

TEST_F(DragTest, ADragFollowsThePointerAndTwoUnitsGlideBackInAboutFiftyMilliseconds) {
    MakeScene(0);  // pointer and sprite share z, so the drop distance is the x/y distance
    SpriteClicked* sprite = MakeSprite("Deco", {0, 0, 0});
    Step();
    Frame(0, 0, true);
    for (int i = 1; i <= 5; ++i) Frame(0.4f * i, 0, true);
    EXPECT_NEAR(sprite->transform().position().x, 2.0f, 1e-4);

    // 2 units at 40 units/s with 1/60 s frames: three moves (0.05 s), then the check that ends it.
    Frame(2, 0, false);
    Frame(2, 0, false);
    EXPECT_GT(sprite->transform().position().x, 0.1f);
    Frame(2, 0, false);
    EXPECT_EQ(sprite->transform().position(), Vector3(0, 0, 0));
    EXPECT_FALSE(sprite->isControlEnable);
    Frame(2, 0, false);
    EXPECT_TRUE(sprite->isControlEnable);
}

TEST_F(DragTest, PressesAndDragsOnAReturningSpriteAreIgnoredUntilItIsBack) {
    MakeScene(0);
    SpriteClicked* sprite = MakeSprite("Deco", {0, 0, 0});
    Step();
    Frame(0, 0, true);
    for (int i = 1; i <= 10; ++i) Frame(0.4f * i, 0, true);
    Frame(4, 0, false);
    ASSERT_FALSE(sprite->isControlEnable);

    // Chase it with the pointer held down: it keeps gliding home.
    float x = sprite->transform().position().x;
    Frame(x, 0, true);
    EXPECT_EQ(sprite->originalPosition, Vector3(0, 0, 0));
    EXPECT_LT(sprite->transform().position().x, x);
    for (int i = 0; i < 20 && !sprite->isControlEnable; ++i) Frame(sprite->transform().position().x, 0, true);
    EXPECT_TRUE(sprite->isControlEnable);
    EXPECT_EQ(sprite->transform().position(), Vector3(0, 0, 0));
}

TEST_F(DragTest, AFastDragThatLeavesTheColliderInOneFrameStillCarriesTheSpriteAndItGlidesBack) {
    MakeScene(0);
    SpriteClicked* sprite = MakeSprite("Deco", {0, 0, 0});
    Step();
    Frame(0, 0, true);
    Frame(5, 5, true);  // the pointer is far off the sprite one frame after the press
    EXPECT_NEAR(sprite->transform().position().x, 5.0f, 1e-4);
    Frame(6, 5, true);
    EXPECT_NEAR(sprite->transform().position().x, 6.0f, 1e-4);
    Frame(9, 9, false);  // released beyond it again: the release still belongs to it
    EXPECT_FALSE(sprite->isControlEnable);
    for (int i = 0; i < 30 && !sprite->isControlEnable; ++i) Frame(9, 9, false);
    EXPECT_EQ(sprite->transform().position(), Vector3(0, 0, 0));
}

TEST_F(DragTest, APressBesideTheSpritesDragsNothing) {
    MakeScene(0);
    SpriteClicked* sprite = MakeSprite("Deco", {0, 0, 0});
    Step();
    Frame(3, 3, true);
    Frame(0, 0, true);  // swept over the sprite with the button already down
    Frame(1, 0, true);
    Frame(1, 0, false);
    EXPECT_NEAR(sprite->transform().position().x, 0.0f, 1e-4) << "never pressed, so never picked up";
}

TEST_F(DragTest, OnlyTheColliderThePhysicsReportsIsServedWhereTwoOverlap) {
    MakeScene(0);
    SpriteClicked* under = MakeSprite("Under", {0, 0, 0});
    SpriteClicked* over = MakeSprite("Over", {0.5f, 0, 0});  // later in the hierarchy: on top
    Step();
    Frame(0.25f, 0, true);
    Frame(0.25f, 0.3f, true);
    EXPECT_NEAR(over->transform().position().y, 0.3f, 1e-4);
    EXPECT_EQ(under->transform().position(), Vector3(0, 0, 0));
}

}  // namespace
