/*
 * Checks that laying out only what changed gives the same result as laying out the whole tree, and
 * that it does no needless work. The fixture builds a small canvas and lets it settle. Tests then
 * change something, run steps and compare two snapshots, one taken after the incremental pass and
 * one after a full layout. RectTransform::LayoutSteps is a running counter, so tests read it
 * before and after and judge by the difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTestKit.h"

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

/// What layout decides for one object: its local position and, for a widget, its rectangle
/// and anchored position.
struct Placed {
    std::string path;
    Vector3 local;
    Rect rect;
    Vector2 anchored;
    bool operator==(const Placed&) const = default;
};

// Walks parents before children in sibling order, so two snapshots of the same tree line up index
// by index. An inactive object is left out together with everything below it. A plain Transform
// keeps an empty rectangle and is compared by local position alone.
void Collect(GameObject& object, std::vector<Placed>& out) {
    if (!object.activeInHierarchy()) return;
    Placed p{object.Path(), object.transform().localPosition(), {}, {}};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        p.rect = rt->rect();
        p.anchored = rt->anchoredPosition();
    }
    out.push_back(p);
    for (const auto& child : object.children()) Collect(*child, out);
}

std::vector<Placed> Snapshot(GameObject& root) {
    std::vector<Placed> out;
    Collect(root, out);
    return out;
}

}  // namespace

/// A canvas with a panel (a corner badge, a stretched fill), a row laid out by a group (A, B
/// and a hidden C), a plain Transform holding a widget, and a target widget elsewhere.
class LayoutInvalidationTest : public WidgetTest {
public:
    using WidgetTest::MakeWidget;

    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas();
        panel = MakeWidget(canvas, "Panel", {0, 300}, {600, 400});
        badge = MakeWidget(panel, "Badge", {-10, -10}, {50, 50}, {1, 1}, {1, 1});
        // Once the anchors stretch over the panel, the size is relative to it: -40 makes the fill
        // 560 x 360 in a panel of 600 x 400, 20 in from each side.
        fill = MakeWidget(panel, "Fill", {0, 0}, {-40, -40});
        RT(fill)->anchorMin({0, 0});
        RT(fill)->anchorMax({1, 1});
        // Centred on the 1080-wide canvas, the row runs from 40 to 1040. That is where the 40 in
        // the checks comes from: the first active child starts at the row's left edge.
        row = MakeWidget(canvas, "Row", {0, -300}, {1000, 200});
        group = row->AddComponent<engine::HorizontalLayoutGroup>();
        group->spacing(10);
        a = MakeWidget(row, "A", {0, 0}, {100, 100});
        b = MakeWidget(row, "B", {0, 0}, {150, 100});
        c = MakeWidget(row, "C", {0, 0}, {50, 100});
        c->SetActive(false);
        holder = scene().CreateObject("Holder", canvas);
        inner = MakeWidget(holder, "Inner", {0, 0}, {100, 100}, {0, 0});
        target = MakeWidget(canvas, "Target", {-300, -700}, {300, 300});
        // Lets the new tree settle, so that a count taken at the start of a test holds nothing
        // left over from building it.
        Step();
        Canvas::UpdateLayouts();
    }

    /// The incremental pass must leave every object where a full layout of the tree puts it.
    void ExpectSameAsFullLayout(const std::string& what) {
        // The order matters: the incremental result has to be captured first, because the full
        // layout overwrites it and would hide an object that the incremental pass forgot.
        Canvas::UpdateLayouts();
        const std::vector<Placed> incremental = Snapshot(*canvas);
        RectTransform::LayoutTree(*canvas, Canvas::ReferenceRect());
        const std::vector<Placed> full = Snapshot(*canvas);
        // Fatal, because the loop below indexes both lists by the length of the second.
        ASSERT_EQ(incremental.size(), full.size()) << what;
        for (size_t i = 0; i < full.size(); ++i) EXPECT_EQ(incremental[i], full[i]) << what << ": " << full[i].path;
    }

    static Vector2 WorldMin(GameObject* o) { return RT(o)->GetWorldRect().min(); }

    // Public: the change table reaches them through the fixture.
    GameObject *canvas, *panel, *badge, *fill, *row, *a, *b, *c, *holder, *inner, *target;
    engine::HorizontalLayoutGroup* group;
};

TEST_F(LayoutInvalidationTest, AnUnchangedTreeIsNotLaidOutAgain) {
    const uint64_t before = RectTransform::LayoutSteps();
    Step(5);
    Canvas::UpdateLayouts();
    EXPECT_EQ(before, RectTransform::LayoutSteps());
    ExpectSameAsFullLayout("unchanged");
}

TEST_F(LayoutInvalidationTest, EveryKindOfChangeIsLaidOutAsAFullLayoutWould) {
    // The change runs first and may include steps of its own, as the tweens need. The check runs
    // last, after the comparison with a full layout, and pins down real numbers: two layouts that
    // agree could still both be wrong.
    struct Case {
        const char* name;
        std::function<void(LayoutInvalidationTest&)> change;
        std::function<void(LayoutInvalidationTest&)> check;
    };
    using T = LayoutInvalidationTest;
    const Case cases[] = {
        {"a row child's anchors", [](T& t) { RT(t.a)->anchorMax({0.6f, 0.5f}); },
         // A now spans 10% of the row more: 100 + 100 wide, so B starts 100 later.
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.b).x, WorldMin(t.a).x + 200 + 10); }},
        {"a tween moving a widget",
         [](T& t) { engine::Tween::LocalMove(t.panel, {100, 200, 0}, 0.05f); Step(6); },
         [](T& t) { EXPECT_EQ((Vector2{100, 200}), RT(t.panel)->anchoredPosition()); }},
        {"a tween moving a row child (the group puts it back)",
         [](T& t) { engine::Tween::LocalMove(t.a, {300, 300, 0}, 0.05f); Step(6); },
         [](T& t) { EXPECT_FLOAT_EQ(40, WorldMin(t.a).x); }},
        {"a tween moving a plain Transform that holds a widget",
         [](T& t) { engine::Tween::LocalMove(t.holder, {50, 60, 0}, 0.05f); Step(6); },
         // Its children keep their place on the canvas: the area they lay out in moves back.
         [](T& t) { EXPECT_EQ((Vector2{-50, -50}), WorldMin(t.inner)); }},
        {"a scale tween", [](T& t) { engine::Tween::Scale(t.panel, 2, 0.05f); Step(6); },
         [](T& t) { EXPECT_FLOAT_EQ(RT(t.badge)->GetWorldRect().width, 100); }},
        {"reparenting", [](T& t) { t.badge->SetParent(t.target, false); },
         // Its local position (290, 190) now counts from the target's top-right corner (150, 150).
         [](T& t) { EXPECT_EQ((Vector2{140, 40}), RT(t.badge)->anchoredPosition()); }},
        {"enabling an object", [](T& t) { t.c->SetActive(true); },
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.c).x, WorldMin(t.b).x + 150 + 10); }},
        {"disabling an object", [](T& t) { t.a->SetActive(false); },
         [](T& t) { EXPECT_FLOAT_EQ(40, WorldMin(t.b).x); }},
        {"enabling an object whose parent was resized meanwhile",
         [](T& t) {
             // The panel grows from 600 x 400 to 800 x 500 while the fill is off. Switching it on
             // must bring it up to date: 800 - 40 by 500 - 40 is 760 x 460.
             t.fill->SetActive(false);
             RT(t.panel)->sizeDelta({800, 500});
             t.fill->SetActive(true);
         },
         [](T& t) { EXPECT_EQ((Rect{-380, -230, 760, 460}), RT(t.fill)->rect()); }},
        {"a child added to the row", [](T& t) { t.MakeWidget(t.row, "D", {0, 0}, {70, 100}); },
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.row->FindChild("D")).x, WorldMin(t.b).x + 150 + 10); }},
        {"a row child destroyed", [](T& t) { engine::Runtime::Destroy(t.a); },
         [](T& t) { EXPECT_FLOAT_EQ(40, WorldMin(t.b).x); }},
        {"a row child moved to the end", [](T& t) { t.a->SetAsLastSibling(); },
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.a).x, WorldMin(t.b).x + 150 + 10); }},
        {"the group's spacing", [](T& t) { t.group->spacing(30); },
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.b).x, WorldMin(t.a).x + 100 + 30); }},
        {"the group disabled and its children moved", [](T& t) {
             // With the group off nothing puts A back into the row, so the position set by hand
             // has to survive the layout.
             t.group->SetEnabled(false);
             RT(t.a)->anchoredPosition({-400, 0});
         },
         [](T& t) { EXPECT_EQ((Vector2{-400, 0}), RT(t.a)->anchoredPosition()); }},
        {"a panel's anchored position left to the next layout",
         [](T& t) { RT(t.panel)->anchoredPositionForNextLayout({100, 200}); },
         // The badge rides along: its top-right corner 10 inside the panel's, its centre 25 further in.
         [](T& t) {
             // World rectangles count from the canvas's lower-left corner, so its centre (540,
             // 960) is taken off first. The 300 and 200 are half the panel's size, and both sums
             // come to 365.
             EXPECT_EQ((Vector2{100 + 300 - 10 - 25, 200 + 200 - 10 - 25}),
                       (RT(t.badge)->GetWorldRect().center() - Vector2{540, 960}));
         }},
        {"a layout group added", [](T& t) { t.panel->AddComponent<engine::HorizontalLayoutGroup>(); },
         // Badge and fill now sit side by side from the panel's upper-left corner.
         [](T& t) { EXPECT_FLOAT_EQ(WorldMin(t.fill).x, WorldMin(t.badge).x + 50); }},
    };
    bool first = true;
    for (const Case& k : cases) {
        // gtest has already run SetUp for the first case. The later ones build a fresh set of
        // widgets, since the case before may have moved, reparented or destroyed some.
        if (!std::exchange(first, false)) SetUp();
        const uint64_t before = RectTransform::LayoutSteps();
        k.change(*this);
        Step();
        // Guards against a change that goes unnoticed: at least one object has to be laid out
        // because of it.
        EXPECT_LT(before, RectTransform::LayoutSteps()) << k.name;
        ExpectSameAsFullLayout(k.name);
        k.check(*this);
        // Taken after the full layout. A further pass must add nothing, or the tree would be laid
        // out again on each frame without a change.
        const uint64_t settled = RectTransform::LayoutSteps();
        Canvas::UpdateLayouts();
        EXPECT_EQ(settled, RectTransform::LayoutSteps()) << k.name << ": nothing left to lay out";
    }
}

TEST_F(LayoutInvalidationTest, AMovingWidgetIsLaidOutAloneNotTheWholeTree) {
    engine::Tween::LocalMove(badge, {-100, -100, 0}, 1.0f);
    // The first step gets the tween going, so the count that follows covers ten steps of plain
    // movement.
    Step();
    const uint64_t before = RectTransform::LayoutSteps();
    Step(10);
    // One widget a frame (the canvas root places itself without counting).
    EXPECT_EQ(before + 10, RectTransform::LayoutSteps());
    ExpectSameAsFullLayout("mid-tween");
}

// Layout works in canvas units, so a new window size needs no layout steps; only the conversion to
// screen pixels changes.
TEST_F(LayoutInvalidationTest, AScreenResizeMovesWidgetsOnTheScreenNotOnTheCanvas) {
    const Rect world = RT(badge)->GetWorldRect();
    const uint64_t before = RectTransform::LayoutSteps();
    engine::Screen::SetSize(540, 960);
    Step();
    EXPECT_EQ(before, RectTransform::LayoutSteps());
    EXPECT_EQ(world, RT(badge)->GetWorldRect());
    const std::optional<Rect> onScreen = engine::ScreenRectOf(badge);
    ASSERT_TRUE(onScreen.has_value());
    // Half the reference width of 1080 gives a scale of 0.5. The badge's left edge lies at 540 +
    // 300 - 10 - 50 = 780 on the canvas and so at 390 on the screen, where its width of 50 becomes
    // 25.
    EXPECT_FLOAT_EQ(world.x * 0.5f, onScreen->x);
    EXPECT_FLOAT_EQ(world.width * 0.5f, onScreen->width);
}
