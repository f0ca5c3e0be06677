/*
 * Scrolls a row of buttons wider than its view and checks how far the content moves, what counts
 * as a click and what is cut off at the edges. Drags and normalized positions both end up as the
 * content's left edge in canvas units, which ContentLeft reads. With 2000 units of content in a
 * 1080-unit view, that edge may run from 0 down to -920, and most of the expected numbers follow
 * from this range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WidgetRenderer.h"
#include "engine/ui/WidgetTestKit.h"

using engine::GameObject;
using engine::ScrollRect;
using engine::Vector2;

/// A bottom strip (canvas y 100..400, full width) scrolling a 2000-unit row of ten buttons.
class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas();
        strip = MakeWidget(canvas, "Strip", {0, 100}, {0, 300}, {0, 0}, {0.5f, 0});
        // Widening the anchors to the full canvas width turns the size of 0 into a width of 1080.
        RT(strip)->anchorMax({1, 0});
        strip->AddComponent<engine::Image>();
        // Anchor and pivot both sit at the middle of the left edge, so an anchored position of (0,
        // 0) means scrolled to the start.
        content = MakeWidget(strip, "Content", {0, 0}, {2000, 260}, {0, 0.5f}, {0, 0.5f});
        auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing(20);
        row->childAlignment(engine::TextAlign::MiddleLeft);
        for (int i = 0; i < 10; ++i) {
            // With a width of 180 and a spacing of 20, item i starts at 200 * i. Item 4 is made
            // taller than the strip so that clipping can be tested.
            GameObject* item = MakeWidget(content, "Item" + std::to_string(i), {0, 0}, {180, i == 4 ? 600.0f : 200.0f});
            item->AddComponent<engine::Image>();
            listening.push_back(item->AddComponent<engine::Button>()->onClick.AddListener([this, i] { clicked.push_back(i); }));
            items.push_back(item);
        }
        scroll = strip->AddComponent<ScrollRect>();
        scroll->content(RT(content));
        scroll->vertical(false);
        // Gives the layout group a frame to place the items before a test taps one by its
        // coordinates.
        Step();
    }

    float ContentLeft() const { return RT(content)->GetWorldRect().xMin(); }

    GameObject* canvas = nullptr;
    GameObject* strip = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> items;
    std::vector<int> clicked;
    std::vector<engine::Connection> listening;
};

TEST_F(ScrollTest, DraggingMovesTheContentAlongItsAxisWithinBoundsAndIsNotAClick) {
    // The pointer moves 200 left and 150 up, but only the horizontal part may reach the content.
    // The press starts on item 1, which must not report a click.
    Drag(At({300, 250}), At({100, 400}));
    EXPECT_NEAR(-200, ContentLeft(), 0.01f);
    EXPECT_NEAR(250, RT(content)->GetWorldRect().center().y, 0.01f) << "the vertical axis is off";
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(scroll->isDragging());

    // The drag asks for -4900 and is held at the end of the range, -920.
    Drag(At({900, 250}), At({-4000, 250}));
    EXPECT_NEAR(1080 - 2000, ContentLeft(), 0.01f) << "no gap after the last item";
    Drag(At({100, 250}), At({5000, 250}));
    EXPECT_NEAR(0, ContentLeft(), 0.01f) << "no gap before the first item";

    // A short wobble stays a tap.
    Down(At({90, 250}));
    MoveHeld(At({95, 252}));
    Up(At({95, 252}));
    // The previous drag brought the content back to 0, so x 90 is on item 0.
    EXPECT_EQ(std::vector<int>{0}, clicked);
}

TEST_F(ScrollTest, DragsWorkTheSameOnASmallerWindow) {
    engine::Screen::SetSize(540, 1200);  // half scale, letterboxed top and bottom
    // At half scale these 200 canvas units are only 100 pixels on screen, yet the content must
    // still move by 200 units.
    Drag(At({300, 250}), At({100, 250}));
    EXPECT_NEAR(-200, ContentLeft(), 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromFirstToLastItem) {
    scroll->normalizedPosition({1, 0});
    EXPECT_NEAR(1080 - 2000, ContentLeft(), 0.01f);
    EXPECT_NEAR(1, scroll->normalizedPosition().x, 1e-4f);
    scroll->horizontalNormalizedPosition(0.5f);
    // Half of the range of 920 units.
    EXPECT_NEAR(-460, ContentLeft(), 0.01f);
    scroll->normalizedPosition({0, 0});
    EXPECT_NEAR(0, ContentLeft(), 0.01f);
    EXPECT_EQ((Vector2{0, 0}), RT(content)->anchoredPosition());

    // Content that shrinks below the view's width comes back to the start.
    scroll->normalizedPosition({1, 0});
    RT(content)->sizeDelta({800, 260});
    Step();
    EXPECT_NEAR(0, ContentLeft(), 0.01f);
}

TEST_F(ScrollTest, ContentOutsideTheScrollViewIsKeptWithinBoundsToo) {
    // Keeping the world position leaves the content where it was, so only the shift of 300 below
    // can open a gap.
    content->SetParent(canvas, true);
    Step();
    RT(content)->anchoredPosition(RT(content)->anchoredPosition() + Vector2{300, 0});
    Step();
    EXPECT_NEAR(0, ContentLeft(), 0.01f) << "no gap before the first item";
}

TEST_F(ScrollTest, ContentIsClippedToTheViewportForHitsAndDrawing) {
    // Item 4 (x 800..980) is 600 tall: it reaches above the strip, whose top is at 400.
    Tap(At({890, 500}));
    EXPECT_TRUE(clicked.empty()) << "the part outside the viewport does not catch the pointer";
    Tap(At({890, 300}));
    EXPECT_EQ(std::vector<int>{4}, clicked);

    engine::DrawList list;
    engine::DrawCanvas(*canvas->GetComponent<engine::Canvas>(), list);
    // The strip, then the items that can show: 0 to 5 (item 5 starts at 1000, inside 1080).
    ASSERT_EQ(1u + 6u, list.commands.size());
    // The view clips what is inside it, not its own background.
    EXPECT_FALSE(list.commands[0].clipped);
    for (size_t i = 1; i < list.commands.size(); ++i) {
        const engine::DrawCommand& cmd = list.commands[i];
        EXPECT_TRUE(cmd.clipped);
        // The strip in draw-list pixels, origin top-left.
        EXPECT_FLOAT_EQ(0, cmd.clip.x);
        // Canvas y grows upwards and draw-list y downwards, so the strip's top at 400 becomes
        // 1520.
        EXPECT_FLOAT_EQ(1920 - 400, cmd.clip.y);
        EXPECT_FLOAT_EQ(1080, cmd.clip.w);
        EXPECT_FLOAT_EQ(300, cmd.clip.h);
    }
}
