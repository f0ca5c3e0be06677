/*
 * Turns each frame's mouse state into presses, drags, clicks and focus changes on widgets. Two
 * systems run in the widget-input phase: the canvas layout, then Process, which drops the press of
 * an old scene, feeds the focused field and calls Press, Move and Release. These share one
 * PointerState: Press fills it, Move may turn the press into a drag, and Release ends it as a drag
 * or a click. RaycastAt finds the widget at both ends, and a click needs them to agree.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetWalk.h"

namespace engine {
namespace {

// Widgets are kept as Ref and fetched again at each use, since a click handler or scene change may
// destroy them between frames.
struct PointerState {
    bool installed = false;
    bool pressing = false;
    Vector2 pressPosition{};
    Ref<GameObject> pressedObject;
    Ref<Selectable> pressedSelectable;
    Ref<ScrollRect> dragging;
    Ref<InputField> focused;
    std::vector<Canvas*> canvases;
    // The closing-tap guard, in unscaled seconds; a clock that went back (a reset) clears it.
    double settleUntil = -1;
    Vector2 settleAt{};
    double lastClick = -1;
    Vector2 lastClickAt{};
    uint64_t sceneSeen = 0;
};

double Now() { return Time::unscaledTime(); }

void Settle(PointerState& s, Vector2 at) {
    s.settleUntil = Now() + EventSystem::kSettleSeconds;
    s.settleAt = at;
}

// The second test catches a clock set back: with settleUntil at 100.35 and the clock now at 2,
// 98.35 seconds would remain, more than a guard can last, so it is over.
bool Settling(const PointerState& s) {
    return Now() < s.settleUntil && s.settleUntil - Now() <= EventSystem::kSettleSeconds;
}

/// A press held back: soon after a closing tap and near where it landed (a tap elsewhere is a
/// deliberate new choice).
bool HeldBack(const PointerState& s, Vector2 position) {
    const float radius = EventSystem::kSettleRadius * static_cast<float>(std::min(Screen::width(), Screen::height()));
    return Settling(s) && Vector2(position - s.settleAt).Length() <= radius;
}

/// A new scene: a press begun on the old one ends without a click, and a scene the player's
/// click brought up settles before it takes presses.
void FollowScene(PointerState& s) {
    const uint64_t generation = Runtime::sceneGeneration();
    if (generation == s.sceneSeen) return;
    s.sceneSeen = generation;
    const bool clicked =
        s.lastClick >= 0 && Now() >= s.lastClick && Now() - s.lastClick <= EventSystem::kClickLeadsToSceneSeconds;
    s.pressing = false;
    s.pressedObject = nullptr;
    s.pressedSelectable = nullptr;
    s.dragging = nullptr;
    if (clicked) Settle(s, s.lastClickAt);
    // One click explains one scene change at most.
    s.lastClick = -1;
}

PointerState& S() {
    static PointerState state;
    return state;
}

ScrollRect* ScrollRectFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (ScrollRect* s = o->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

// Press also records a selectable that is not interactable, without OnPointerDown, hence the
// isPressed test.
void ReleaseSelectable(PointerState& s) {
    if (Selectable* pressed = s.pressedSelectable.Get(); pressed && pressed->isPressed()) pressed->OnPointerUp();
}

void Press(Vector2 position) {
    PointerState& s = S();
    s.pressing = true;
    s.pressPosition = position;
    // A held-back press still counts as pressing but has no target, so it can neither click nor
    // scroll, though it does end a field's edit.
    GameObject* hit = HeldBack(s, position) ? nullptr : EventSystem::RaycastAt(position);
    s.pressedObject = hit;
    Selectable* selectable = hit ? Selectable::For(hit) : nullptr;
    s.pressedSelectable = selectable;
    // A press anywhere but on the focused field ends its edit.
    if (InputField* field = s.focused.Get(); field && field != selectable) field->DeactivateInputField();
    if (selectable && selectable->IsInteractable()) selectable->OnPointerDown();
}

void Move(Vector2 position) {
    PointerState& s = S();
    if (!s.dragging) {
        if (Vector2(position - s.pressPosition).Length() <= EventSystem::kDragThreshold) return;
        ScrollRect* scroll = ScrollRectFor(s.pressedObject.Get());
        // With no scroll rect to take over, the press stays a possible click however far it
        // travels.
        if (!scroll) return;
        // A drag is not a click.
        ReleaseSelectable(s);
        s.pressedSelectable = nullptr;
        s.dragging = scroll;
        scroll->OnBeginDrag();
    }
    // The offset is measured from the press point, not the last frame, and turned into canvas
    // units: 30 pixels at scale 0.5 are 60 units.
    if (ScrollRect* scroll = s.dragging.Get())
        scroll->OnDrag((position - s.pressPosition) * (1.0f / Canvas::ScaleFactor()));
}

void Release(Vector2 position) {
    PointerState& s = S();
    s.pressing = false;
    if (ScrollRect* scroll = s.dragging.Get()) {
        scroll->OnEndDrag();
    } else if (Selectable* pressed = s.pressedSelectable.Get()) {
        ReleaseSelectable(s);
        GameObject* hit = EventSystem::RaycastAt(position);
        if (hit && Selectable::For(hit) == pressed && pressed->IsInteractable()) {
            // Held as Ref across the handler, which may destroy the button's object.
            const Ref<GameObject> clicked(pressed->gameObject());
            s.lastClick = Now();
            s.lastClickAt = position;
            pressed->OnPointerClick();
            // The click closed the panel it was on: what lay under it waits for the next tap.
            if (!clicked || !clicked->activeInHierarchy()) Settle(s, position);
        }
    }
    s.dragging = nullptr;
    s.pressedSelectable = nullptr;
    s.pressedObject = nullptr;
}

}  // namespace

void EventSystem::EnsureInstalled() {
    PointerState& s = S();
    // Each canvas calls this on Awake; a second registration would process the same input twice a
    // frame.
    if (s.installed) return;
    s.installed = true;
    // Layout first, so hits use this frame's rectangles.
    Runtime::AddSystem(
        FramePhase::WidgetInput, [] { Canvas::UpdateLayouts(); }, -1000);
    Runtime::AddSystem(
        FramePhase::WidgetInput, [] { Process(); }, 0);
}

void EventSystem::Process() {
    PointerState& s = S();
    // Comes before the pointer edges, so a release in a new scene cannot click what was pressed in
    // the old one.
    FollowScene(s);
    if (InputField* field = s.focused.Get()) field->ProcessKeyboard();

    const Vector2 position = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown();
    const bool up = Input::GetMouseButtonUp();
    const bool held = Input::GetMouseButton();
    if (down && up) {
        // Both edges in one frame: the button state tells their order.
        if (held) {
            // Held at the end means the release came first and a new press followed; otherwise a
            // whole tap fell within the frame.
            if (s.pressing) Release(position);
            Press(position);
        } else {
            Press(position);
            Release(position);
        }
    } else if (down) {
        if (s.pressing) Release(position);
        Press(position);
    } else if (up && s.pressing) {
        Release(position);
    }
    if (s.pressing && held) Move(position);
    // A release the front end never reported (focus lost while held).
    if (s.pressing && !held) Release(position);
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) {
    PointerState& s = S();
    Canvas::RootCanvases(s.canvases);
    GameObject* hit = nullptr;
    // Canvases come in drawing order, lowest first, so a later hit overwrites an earlier one and
    // the last is on top.
    for (Canvas* canvas : s.canvases) {
        WalkCanvas(*canvas, [&](const WidgetNode& node) {
            if (!node.blocksRaycasts) return false;
            if (node.graphic && node.graphic->raycastTarget() && node.Contains(screenPoint)) hit = node.object;
            return true;
        });
    }
    s.canvases.clear();
    return hit;
}

bool EventSystem::IsPointerOverWidget() { return RaycastAt(Input::mousePosition()) != nullptr; }

bool EventSystem::settling() { return Settling(S()); }

GameObject* EventSystem::pressedObject() { return S().pressing ? S().pressedObject.Get() : nullptr; }

InputField* EventSystem::focused() { return S().focused.Get(); }

void EventSystem::SetFocus(InputField* field) {
    PointerState& s = S();
    InputField* previous = s.focused.Get();
    if (previous == field) return;
    // Replaced before the old field is deactivated, so that a ReleaseFocus from it no longer
    // matches and leaves the new focus alone.
    s.focused = field;
    if (previous) previous->DeactivateInputField();
}

void EventSystem::ReleaseFocus(InputField* field) {
    PointerState& s = S();
    if (s.focused.Get() == field) s.focused = nullptr;
}

void EventSystem::Reset() {
    PointerState& s = S();
    s.pressing = false;
    s.pressedObject = nullptr;
    s.pressedSelectable = nullptr;
    s.dragging = nullptr;
    s.focused = nullptr;
    s.settleUntil = -1;
    s.lastClick = -1;
    // Taking the current generation keeps the next Process from seeing a scene change. `installed`
    // stays set, as the systems remain registered.
    s.sceneSeen = Runtime::sceneGeneration();
}

}  // namespace engine
