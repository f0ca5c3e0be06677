/*
 * Checks where widgets end up on a canvas of 1080 x 1920 units whose origin is the bottom left
 * corner. The first test runs a table of anchor cases against a table of screen sizes. The others
 * build small hierarchies, change a parent, a transform or a layout setting, and read back world
 * rectangles, sizes or anchored positions. Expected numbers are worked out by hand from anchors,
 * pivot and size, so they hold only for that reference canvas. Where a test calls Step, the change
 * gets a frame to take effect before it is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTestKit.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The tolerance of 0.01 absorbs float rounding from scales such as 2/3. The text in what tells
// which table row failed, since the rows share these lines.
void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
    EXPECT_NEAR(expected.width, actual.width, 0.01f) << what;
    EXPECT_NEAR(expected.height, actual.height, 0.01f) << what;
}

// Anchors are fractions of the parent's rectangle and the pivot is a fraction of the widget's own.
// The size is added to the span between the anchors, so it is the real size when they coincide and
// may be negative when they stretch.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect canvasRect;  // expected, canvas units
};

// Take the last row: the anchor is at (1080, 960), and the position moves the pivot to (1070,
// 1000). The pivot lies at the full width and a quarter of the height, so the left edge is 1070 -
// 100 = 970 and the bottom is 1000 - 50 = 950.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}, {20, 1770, 300, 120}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 300}, {0, 100, 1080, 300}},
    {"right edge, off-centre pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.25f}, {-10, 40}, {100, 200}, {970, 950, 100, 200}},
};

// The expected mapping from canvas units to pixels. The canvas keeps its shape, so the scale is
// the smaller of width / 1080 and height / 1920, and half of the leftover space becomes the
// offset.
struct ScreenCase {
    int width, height;
    float scale, offsetX, offsetY;
};

// At 720 x 1600 the two ratios are 0.667 and 0.833. The smaller one makes the canvas 1280 pixels
// high, which leaves (1600 - 1280) / 2 = 160 below it.
const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f, 0, 0},
    {720, 1600, 2.0f / 3.0f, 0, 160},        // taller than 9:16: bars above and below
    {1920, 1080, 0.5625f, 656.25f, 0},       // landscape: bars left and right
};

}  // namespace

class LayoutTest : public WidgetTest {};

TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndSizeOnTheReferenceCanvasAtEveryScreenSize) {
    auto* canvas = MakeCanvas();
    for (const ScreenCase& screen : kScreens) {
        // The same canvas lives through the size changes. World rectangles must not depend on the
        // window; only the screen rectangles checked further down do.
        engine::Screen::SetSize(screen.width, screen.height);
        for (const LayoutCase& c : kCases) {
            auto* object = scene().CreateObject(c.name, canvas);
            auto* rt = object->AddComponent<RectTransform>();
            rt->anchorMin(c.anchorMin);
            rt->anchorMax(c.anchorMax);
            rt->pivot(c.pivot);
            rt->anchoredPosition(c.position);
            rt->sizeDelta(c.size);
            const std::string what = std::string(c.name) + " at " + std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height);

            ExpectRect(c.canvasRect, rt->GetWorldRect(), what);
            // The world position of a widget is its pivot in canvas units.
            const Vector3 pivot = object->transform().position();
            EXPECT_NEAR(c.canvasRect.x + c.pivot.x * c.canvasRect.width, pivot.x, 0.01f) << what;
            EXPECT_NEAR(c.canvasRect.y + c.pivot.y * c.canvasRect.height, pivot.y, 0.01f) << what;

            const Rect expectedScreen{c.canvasRect.x * screen.scale + screen.offsetX,
                                      c.canvasRect.y * screen.scale + screen.offsetY, c.canvasRect.width * screen.scale,
                                      c.canvasRect.height * screen.scale};
            auto onScreen = engine::ScreenRectOf(object);
            // This has to stop the test on failure, because the next line dereferences the
            // optional.
            ASSERT_TRUE(onScreen.has_value()) << what;
            ExpectRect(expectedScreen, *onScreen, what);
            engine::Runtime::DestroyImmediate(object);
        }
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsSizeAndScale) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeWidget(canvas, "Panel", {0, 0}, {600, 400});
    // Anchored and pivoted at the panel's top right corner, (840, 1160). The offset of -10 puts
    // the badge's own corner at (830, 1150), so its bottom left is (780, 1100).
    auto* badge = MakeWidget(panel, "Badge", {-10, -10}, {50, 50}, {1, 1}, {1, 1});
    ExpectRect({780, 1100, 50, 50}, RT(badge)->GetWorldRect(), "before");

    RT(panel)->sizeDelta({800, 400});
    ExpectRect({880, 1100, 50, 50}, RT(badge)->GetWorldRect(), "after the parent grew");

    // Scale and rotation of a parent carry into the child's world rectangle.
    panel->transform().localScale({2, 2, 1});
    // The panel now reaches 540 + 2 * 400 = 1340 on the right. The badge's offset doubles to 20
    // and its width to 100, which gives 1340 - 20 - 100 = 1220.
    ExpectRect({1220, 1240, 100, 100}, RT(badge)->GetWorldRect(), "parent scaled");
}

TEST_F(LayoutTest, MovingTheTransformMovesTheWidgetAndItsAnchoredPosition) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeWidget(canvas, "Panel", {0, 0}, {600, 400});
    auto* other = MakeWidget(canvas, "Other", {300, 500}, {100, 100}, {0, 0}, {0, 0});
    auto* item = MakeWidget(panel, "Item", {0, 0}, {100, 100}, {0, 0});

    // A tween writes world positions: straight to another widget's pivot.
    item->transform().position(other->transform().position());
    // The item is anchored to the panel's bottom left corner, (240, 760), so writing a world
    // position must be translated back into an offset from there: (60, -260).
    EXPECT_EQ((Vector2{300 - 240, 500 - 760}), RT(item)->anchoredPosition());
    Step();
    EXPECT_EQ((Vector3{300, 500, 0}), item->transform().position());

    // Re-parenting keeps the world position; the anchored position is now relative to the new parent.
    item->SetParent(other, true);
    Step();
    EXPECT_EQ((Vector3{300, 500, 0}), item->transform().position());
    EXPECT_EQ((Vector2{0, 0}), RT(item)->anchoredPosition());

    // Setting the local position to zero puts the pivot on the parent's pivot.
    item->transform().localPosition({0, 0, 0});
    // The child is read straight after its parent moves, without a Step, so its world position
    // must follow at once.
    RT(other)->anchoredPosition({400, 600});
    EXPECT_EQ((Vector3{400, 600, 0}), item->transform().position());
}

TEST_F(LayoutTest, HorizontalLayoutPlacesActiveChildrenLeftToRight) {
    auto* canvas = MakeCanvas();
    auto* content = MakeWidget(canvas, "Content", {0, 0}, {1000, 200}, {0, 0.5f}, {0, 0.5f});
    auto* group = content->AddComponent<engine::HorizontalLayoutGroup>();
    group->padding({10, 10, 5, 5});
    group->spacing(20);
    group->childAlignment(engine::TextAlign::MiddleLeft);
    auto* a = MakeWidget(content, "A", {0, 0}, {100, 100});
    auto* hidden = MakeWidget(content, "Hidden", {0, 0}, {80, 100});
    auto* b = MakeWidget(content, "B", {0, 0}, {150, 190});
    // These corner anchors would pull C to the top right, but the layout group has to override
    // them.
    auto* c = MakeWidget(content, "C", {0, 0}, {50, 60}, {1, 1}, {1, 1});
    hidden->SetActive(false);
    Step();

    // Content spans x 0..1000, y 860..1060 in canvas units.
    ExpectRect({10, 910, 100, 100}, RT(a)->GetWorldRect(), "A");
    // A ends at 110 and the spacing adds 20, so B starts at 130. The inactive widget takes neither
    // width nor spacing.
    ExpectRect({130, 865, 150, 190}, RT(b)->GetWorldRect(), "B, as tall as the padding allows");
    ExpectRect({300, 930, 50, 60}, RT(c)->GetWorldRect(), "C, whatever its anchors");

    hidden->SetActive(true);
    Step();
    ExpectRect({130, 910, 80, 100}, RT(hidden)->GetWorldRect(), "shown again");
    ExpectRect({230, 865, 150, 190}, RT(b)->GetWorldRect(), "B moved along");

    group->childAlignment(engine::TextAlign::UpperCenter);
    Step();
    // Row width 100 + 80 + 150 + 50 + 3 * 20 = 440 inside 980: starts at 10 + 270.
    ExpectRect({280, 1055 - 100, 100, 100}, RT(a)->GetWorldRect(), "centred row, top aligned");
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    auto* canvas = MakeCanvas();
    auto* stretched = MakeWidget(canvas, "Stretched", {0, 0}, {-80, 100});
    RT(stretched)->anchorMin({0, 0.5f});
    RT(stretched)->anchorMax({1, 0.5f});
    // The anchors span the full 1080 units, so a width of 500 has to be stored as 500 - 1080 =
    // -580. The height stays untouched.
    RT(stretched)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(500, RT(stretched)->rect().width);
    EXPECT_FLOAT_EQ(-580, RT(stretched)->sizeDelta().x);
    EXPECT_FLOAT_EQ(100, RT(stretched)->rect().height);
}
