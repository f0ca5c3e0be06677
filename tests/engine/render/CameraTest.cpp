/*
 * Checks the mapping between pixels and world points, and which camera counts as the main one.
 * Cameras are made in the scene that WidgetTest supplies, and the screen size is set before each
 * pair of conversions because the pixel scale follows from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetTestKit.h"

using engine::Camera;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 expected, Vector3 actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}

}  // namespace

class CameraTest : public WidgetTest {};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWaysWithDepth) {
    auto* object = scene().CreateObject("Main Camera");
    object->transform().position({1, 2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize(5);

    struct Case {
        int width, height;
        Vector3 screen, world;
    };
    // Size 5 is half the visible height, so ten units fill the screen from bottom to top. In the
    // second case the pixel lies (540, 960) from the centre: 960 / 192 is 5 units, which puts y at
    // 2 + 5 = 7, and depth 10 takes z from -10 to 0.
    const Case cases[] = {
        // 1920 pixels for 10 units: 192 per unit.
        {1080, 1920, {540, 960, 0}, {1, 2, -10}},
        {1080, 1920, {1080, 1920, 10}, {1 + 540 / 192.0f, 7, 0}},
        {1080, 1920, {0, 0, 4}, {1 - 540 / 192.0f, -3, -6}},
        // A smaller window shows the same height: 128 per unit.
        {720, 1280, {360 + 128, 640 - 64, 10}, {2, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        ExpectNear(c.world, camera->ScreenToWorldPoint(c.screen), "to world");
        ExpectNear(c.screen, camera->WorldToScreenPoint(c.world), "to screen");
    }
    // The pointer carries no depth: its world point lies on the camera's plane.
    EXPECT_FLOAT_EQ(-10, camera->ScreenToWorldPoint({100, 100, 0}).z);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirst) {
    EXPECT_EQ(nullptr, Camera::main());
    auto* plain = scene().CreateObject("Plain")->AddComponent<Camera>();
    EXPECT_EQ(plain, Camera::main());
    auto* taggedObject = scene().CreateObject("Main");
    taggedObject->tag("MainCamera");
    auto* tagged = taggedObject->AddComponent<Camera>();
    EXPECT_EQ(tagged, Camera::main());
    // A disabled camera is passed over even when it has the tag, so the choice falls back to the
    // plain one.
    tagged->SetEnabled(false);
    EXPECT_EQ(plain, Camera::main());
}
