/*
 * Drives simulated presses, releases and moves through the event system and counts which buttons
 * report a click. Each test starts from two overlapping buttons, a large one behind and a small
 * labelled one in front, and changes one thing about them: raycast flags, canvas groups, enabled
 * state, canvas order or the scene itself. The pointer goes to the topmost graphic that catches
 * it, and from there the press climbs to a button. Two tests also cover the settle time, during
 * which a tap on a spot that has just changed is ignored.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetQueries.h"
#include "engine/ui/WidgetTestKit.h"

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Vector2;

// Both buttons are centred on (540, 960). Back covers x 240 to 840 and Front x 440 to 640, so the
// centre hits Front and a point 250 units to the right hits Back alone.
class PointerRoutingTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas();
        back = MakeButton(canvas, "Back", {0, 0}, {600, 600}, backClicks);
        // Front must be created after Back: the later sibling lies on top, and the tests rely on
        // that.
        front = MakeButton(canvas, "Front", {0, 0}, {200, 200}, frontClicks);
        auto* label = MakeWidget(front, "Label", {0, 0}, {180, 60});
        label->AddComponent<engine::Text>()->SetText("Play");
    }

    // The listener holds a reference to the caller's counter, so the counter has to exist for as
    // long as the button can be clicked.
    GameObject* MakeButton(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int& clicks) {
        GameObject* object = MakeWidget(parent, name, position, size);
        object->AddComponent<engine::Image>();
        listening.push_back(object->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; }));
        return object;
    }

    // Both points are computed once, while the fixture is constructed and before SetUp runs, so
    // they do not follow a later change of the screen size.
    const Vector2 centre = At({540, 960});
    const Vector2 backOnly = At({540 + 250, 960});
    GameObject* canvas = nullptr;
    std::vector<engine::Connection> listening;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(PointerRoutingTest, AClickIsAPressAndAReleaseOnTheSameTopMostWidget) {
    Tap(centre);
    EXPECT_EQ(1, frontClicks);
    EXPECT_EQ(0, backClicks);

    Tap(backOnly);
    EXPECT_EQ(1, backClicks);

    // Pressed on one button, released on another: no click at all.
    Down(centre);
    Up(backOnly);
    EXPECT_EQ(1, frontClicks);
    EXPECT_EQ(1, backClicks);

    // A tap that starts and ends within one frame still clicks.
    engine::Input::BeginFrame();
    // Press and release are fed with no Step between them, so a single frame has to notice both.
    engine::Input::FeedPointerButton(centre, true);
    engine::Input::FeedPointerButton(centre, false);
    Step();
    EXPECT_EQ(2, frontClicks);

    // A graphic that is not a raycast target lets the pointer through.
    front->GetComponent<engine::Image>()->raycastTarget(false);
    // The label needs switching off as well. It catches the pointer by itself and would hand the
    // press up to Front.
    front->GetComponentInChildren<engine::Text>()->raycastTarget(false);
    Tap(centre);
    EXPECT_EQ(2, frontClicks);
    EXPECT_EQ(2, backClicks);
}

TEST_F(PointerRoutingTest, ALabelPassesItsPressToTheButtonAboveIt) {
    GameObject* label = front->FindChild("Label");
    EXPECT_EQ(label, engine::EventSystem::RaycastAt(centre));
    Tap(centre);
    EXPECT_EQ(1, frontClicks);
}

TEST_F(PointerRoutingTest, CanvasGroupsDecideWhetherWidgetsCatchAndTakeThePointer) {
    auto* group = front->AddComponent<CanvasGroup>();

    // The group also covers the label inside Front, so nothing there stops the pointer before it
    // reaches Back.
    group->blocksRaycasts(false);
    Tap(centre);
    EXPECT_EQ(0, frontClicks);
    EXPECT_EQ(1, backClicks) << "the pointer passes through to the widget below";
    EXPECT_FALSE(engine::IsInteractable(front));

    group->blocksRaycasts(true);
    group->interactable(false);
    Tap(centre);
    EXPECT_EQ(0, frontClicks);
    EXPECT_EQ(1, backClicks) << "a non-interactable group still catches the pointer";
    EXPECT_FALSE(engine::IsInteractable(front));
    // The search by label skips widgets that cannot be used at the moment. When it succeeds, as
    // further down, it returns the button and not the object carrying the text.
    EXPECT_EQ(nullptr, engine::FindWidgetByLabel("Play"));

    // An invisible group still catches and takes the pointer.
    group->interactable(true);
    group->alpha(0);
    Tap(centre);
    EXPECT_EQ(1, frontClicks);
    EXPECT_TRUE(engine::IsInteractable(front));
    EXPECT_EQ(front, engine::FindWidgetByLabel("Play"));

    // A group on an ancestor covers everything below it.
    canvas->AddComponent<CanvasGroup>()->interactable(false);
    // Front's own group is interactable again by now, yet it cannot lift the restriction set by
    // the canvas above it.
    Tap(centre);
    Tap(backOnly);
    EXPECT_EQ(1, frontClicks);
    EXPECT_EQ(1, backClicks);
}

TEST_F(PointerRoutingTest, ADisabledButtonSwallowsTheClickButADisabledComponentPassesItUp) {
    // The two switches differ: a button that is not interactable still consumes the click, while a
    // disabled Button component is ignored and the search for a handler goes on to the parent.
    front->GetComponent<Button>()->interactable(false);
    Tap(centre);
    EXPECT_EQ(0, frontClicks);
    EXPECT_EQ(0, backClicks);
    EXPECT_FALSE(engine::IsInteractable(front));

    // A button nested in another, with its own Button component switched off: the parent takes it.
    int innerClicks = 0;
    // Placed at (790, 1210), inside Back but clear of Front, so only the nesting decides who gets
    // the click.
    GameObject* inner = MakeButton(back, "Inner", {250, 250}, {80, 80}, innerClicks);
    inner->GetComponent<Button>()->SetEnabled(false);
    Tap(At({540 + 250, 960 + 250}));
    EXPECT_EQ(0, innerClicks);
    EXPECT_EQ(1, backClicks);
}

TEST_F(PointerRoutingTest, TheCanvasWithTheHigherSortingOrderIsOnTop) {
    int overlayClicks = 0;
    // Created first, drawn last.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    // Being the first sibling would put this canvas underneath, so only its sorting order of 5 can
    // bring it to the top.
    overlay->SetSiblingIndex(0);
    MakeButton(overlay, "Cover", {0, 0}, {100, 100}, overlayClicks);
    Tap(centre);
    EXPECT_EQ(1, overlayClicks);
    EXPECT_EQ(0, frontClicks);
}

TEST_F(PointerRoutingTest, APressedButtonIsTintedUntilReleased) {
    auto* image = front->GetComponent<engine::Image>();
    Down(centre);
    EXPECT_TRUE(front->GetComponent<Button>()->isPressed());
    EXPECT_EQ(front->GetComponent<Button>()->pressedColor(), image->tint());
    // The pressed object is the label that was hit, although the button above it is the one that
    // shows the tint.
    EXPECT_EQ(front, engine::EventSystem::pressedObject()->parent());
    Up(centre);
    EXPECT_EQ(engine::Color::White(), image->tint());
    EXPECT_EQ(nullptr, engine::EventSystem::pressedObject());
}

TEST_F(PointerRoutingTest, ThePointerIsOverAWidgetOnlyWhereOneCatchesIt) {
    engine::Input::FeedPointerMove(centre);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget());
    // This point lies on the canvas but outside both buttons; a canvas without a graphic there
    // catches nothing.
    engine::Input::FeedPointerMove(At({20, 20}));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverWidget());
}

TEST_F(PointerRoutingTest, ATapThatClosesItsPanelDoesNotLetTheNextQuickTapReachTheWidgetUnder) {
    // The button hides itself from within its own click, which leaves Back exposed under the same
    // spot for the next tap.
    auto closing = front->GetComponent<Button>()->onClick.AddListener([this] { front->SetActive(false); });
    Tap(centre);
    ASSERT_EQ(1, frontClicks);
    ASSERT_FALSE(front->activeSelf());

    Tap(centre);  // two frames later, on the same spot: a double tap
    EXPECT_EQ(0, backClicks) << "the second tap of a double tap fell through the closed panel";
    EXPECT_TRUE(engine::EventSystem::settling());
    Tap(backOnly);  // a quick tap elsewhere is a choice of its own
    EXPECT_EQ(1, backClicks);

    // Converts the settle time to frames at 60 per second; the extra frame makes up for the
    // fraction that the cast drops.
    Step(static_cast<int>(engine::EventSystem::kSettleSeconds * 60) + 1);
    Tap(centre);
    EXPECT_EQ(2, backClicks) << "a deliberate tap after the settle time reaches it";
}

TEST_F(PointerRoutingTest, ASceneBroughtUpByAClickSettlesBeforeItTakesPresses) {
    int nextClicks = 0;
    Tap(centre);  // Continue: its scene load lands a few frames later
    Step(3);
    // The replacement must come before MakeCanvas so that the new button belongs to the new scene.
    // From here on, canvas, back and front refer to the scene that was replaced.
    engine::Runtime::ReplaceActiveScene(std::make_unique<engine::Scene>("Next", 1));
    GameObject* next = MakeButton(MakeCanvas(), "Play", {0, 0}, {200, 200}, nextClicks);
    ASSERT_NE(nullptr, next);
    Tap(centre);
    EXPECT_EQ(0, nextClicks) << "the tap after Continue started whatever the next scene has there";
    Step(static_cast<int>(engine::EventSystem::kSettleSeconds * 60) + 1);
    Tap(centre);
    EXPECT_EQ(1, nextClicks);
}
