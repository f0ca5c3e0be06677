/*
 * Turns small widget trees into draw lists and inspects the commands instead of rendered pixels.
 * Each test sets up its widgets, calls Draw and checks the order, the kind, the alpha and the
 * rectangles of the commands. These rectangles are in pixels from the top left with y pointing
 * down, whereas widgets are placed in canvas units with y pointing up, so the expected values
 * contain both a scale and a flip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/Picture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRenderer.h"
#include "engine/ui/WidgetTestKit.h"

using engine::DrawCommand;
using engine::DrawList;
using engine::GameObject;

namespace {

// Makes a uniform opaque white picture with four bytes per pixel. The tests look only at its size
// and its borders, never at its content.
engine::SpritePtr MakeSprite(int w, int h, engine::SpriteBorder border = {}) {
    auto picture = std::make_shared<engine::Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(static_cast<size_t>(w * h * 4), 255);
    return engine::Sprite::Create(picture, 100, {0.5f, 0.5f}, border);
}

}  // namespace

class WidgetDrawTest : public WidgetTest {
protected:
    // Builds a new list from the widgets' current state, so it has to be called again after a
    // change. The list gets the current screen size before the canvas is drawn into it.
    DrawList Draw() {
        DrawList list;
        list.width = engine::Screen::width();
        list.height = engine::Screen::height();
        engine::DrawCanvas(*canvas->GetComponent<engine::Canvas>(), list);
        return list;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetDrawTest, WidgetsDrawInHierarchyOrderThroughGroupAlphaAtTheScreensScale) {
    // Half of the reference size in both directions, so the scale is 0.5 and there are no bars to
    // account for.
    engine::Screen::SetSize(540, 960);
    GameObject* panel = MakeWidget(canvas, "Panel", {0, 0}, {400, 200});
    panel->AddComponent<engine::Image>()->color({1, 0, 0, 0.8f});
    panel->AddComponent<engine::CanvasGroup>()->alpha(0.5f);
    GameObject* caption = MakeWidget(panel, "Caption", {0, 50}, {300, 80});
    auto* text = caption->AddComponent<engine::Text>();
    text->SetText("Hello");
    text->fontSize(40);
    GameObject* sibling = MakeWidget(canvas, "Sibling", {0, -400}, {100, 100});
    sibling->AddComponent<engine::Image>();

    DrawList list = Draw();
    ASSERT_EQ(3u, list.commands.size());
    const DrawCommand& box = list.commands[0];
    EXPECT_EQ(DrawCommand::Kind::Rect, box.kind);
    // The image's own alpha of 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(0.4f, box.color.a);
    // Half scale: 400 x 200 canvas units centred on the 540 x 960 screen.
    EXPECT_FLOAT_EQ(170, box.dest.x);
    EXPECT_FLOAT_EQ(430, box.dest.y);
    EXPECT_FLOAT_EQ(200, box.dest.w);
    EXPECT_FLOAT_EQ(100, box.dest.h);

    const DrawCommand& label = list.commands[1];
    EXPECT_EQ(DrawCommand::Kind::Text, label.kind);
    EXPECT_EQ("Hello", label.text);
    // The font size scales with the canvas too: 40 units become 20 pixels.
    EXPECT_FLOAT_EQ(20, label.fontSize);
    EXPECT_FLOAT_EQ(0.5f, label.color.a);
    EXPECT_FLOAT_EQ(480 - 25 - 20, label.dest.y) << "50 units up is 25 pixels up, y down";
    EXPECT_EQ(engine::TextAlign::MiddleCenter, label.align);
    // The sibling is outside the panel's group and keeps its full alpha.
    EXPECT_FLOAT_EQ(1, list.commands[2].color.a);

    // Nothing below a transparent group is drawn.
    panel->GetComponent<engine::CanvasGroup>()->alpha(0);
    EXPECT_EQ(1u, Draw().commands.size());
}

TEST_F(WidgetDrawTest, RotationScaleAndMirroringReachTheCommand) {
    GameObject* wheel = MakeWidget(canvas, "Wheel", {0, 0}, {400, 400});
    wheel->transform().localRotation(30);
    GameObject* section = MakeWidget(wheel, "Section", {0, 100}, {100, 50});
    section->AddComponent<engine::Image>()->sprite(MakeSprite(10, 5));
    // A negative x scale must come out as a flip with a positive width: 100 * 2 = 200.
    section->transform().localScale({-2, 2, 1});

    const DrawList list = Draw();
    // The wheel has no graphic of its own, so the section is the first command.
    const DrawCommand& cmd = list.commands.at(0);
    EXPECT_EQ(DrawCommand::Kind::Picture, cmd.kind);
    EXPECT_NEAR(30, cmd.rotation, 1e-3f);
    EXPECT_TRUE(cmd.flipX);
    EXPECT_FLOAT_EQ(200, cmd.dest.w);
    EXPECT_FLOAT_EQ(100, cmd.dest.h);
    // The section's centre, 100 units up the wheel's rotated y axis.
    const float cx = 540 - 100 * std::sin(30 * 3.14159265f / 180), cy = 960 + 100 * std::cos(30 * 3.14159265f / 180);
    // The rotation is passed on separately and dest stays upright, so only its centre can be
    // compared. That centre is at about (490, 1046.6) in canvas units, or 873.4 from the top.
    EXPECT_NEAR(cx, cmd.dest.x + cmd.dest.w / 2, 1e-3f);
    EXPECT_NEAR(1920 - cy, cmd.dest.y + cmd.dest.h / 2, 1e-3f);
}

TEST_F(WidgetDrawTest, FilledAndSlicedImagesDrawPartsOfTheirPicture) {
    GameObject* bar = MakeWidget(canvas, "Bar", {0, 0}, {400, 100});
    auto* image = bar->AddComponent<engine::Image>();
    image->sprite(MakeSprite(200, 50));
    image->type(engine::Image::Type::Filled);
    // The bar runs from x 340 to 740. A quarter of it is 100 wide and must show the matching
    // quarter of the picture, 50 of its 200 pixels, rather than the whole picture squeezed.
    image->fillAmount(0.25f);
    DrawList list = Draw();
    ASSERT_EQ(1u, list.commands.size());
    EXPECT_FLOAT_EQ(340, list.commands[0].dest.x) << "filled from the left edge";
    EXPECT_FLOAT_EQ(100, list.commands[0].dest.w);
    EXPECT_FLOAT_EQ(50, list.commands[0].source.w);
    EXPECT_FLOAT_EQ(50, list.commands[0].source.h);
    image->fillAmount(0);
    // An empty fill gives no command at all, not one of zero width.
    EXPECT_TRUE(Draw().commands.empty());

    image->sprite(MakeSprite(60, 30, {10, 10, 10, 10}));
    image->type(engine::Image::Type::Sliced);
    list = Draw();
    // Borders on four sides cut the picture into three rows of three. The fill amount is still 0
    // here, so it must have no effect on a sliced image.
    ASSERT_EQ(9u, list.commands.size());
    // The corners keep their size; the middle stretches.
    EXPECT_FLOAT_EQ(10, list.commands[0].dest.w);
    EXPECT_FLOAT_EQ(10, list.commands[0].dest.h);
    // Index 4 is the middle piece: 400 - 2 * 10 = 380 wide and 100 - 2 * 10 = 80 high, drawn from
    // the 40 x 10 pixels between the borders.
    EXPECT_FLOAT_EQ(380, list.commands[4].dest.w);
    EXPECT_FLOAT_EQ(80, list.commands[4].dest.h);
    EXPECT_FLOAT_EQ(40, list.commands[4].source.w);
    EXPECT_FLOAT_EQ(10, list.commands[4].source.y);

    image->type(engine::Image::Type::Simple);
    // At the full width of 400 the picture would need a height of 200, so the box's height of 100
    // decides and the width becomes 200.
    image->preserveAspect(true);
    list = Draw();
    ASSERT_EQ(1u, list.commands.size());
    EXPECT_FLOAT_EQ(200, list.commands[0].dest.w) << "a 2:1 picture in a 4:1 box";
    EXPECT_FLOAT_EQ(100, list.commands[0].dest.h);
}
