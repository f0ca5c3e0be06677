#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class InputField;

/// Routes the pointer to widgets, once a frame at the widget-input step. A press goes to the
/// top-most graphic under the pointer that takes raycasts (its canvas groups allowing); the
/// nearest enabled Selectable at or above it handles it if interactable. A click is a press
/// and a release on the same Selectable. Moving more than `kDragThreshold` pixels while held
/// hands the pointer to the nearest ScrollRect above the pressed widget and cancels the click.
/// Keyboard text goes to the focused InputField. Installed the first time a canvas awakes.
/// A tap that closes what it was on (its widget leaves the screen) or that brings another scene
/// up holds presses near it back for `kSettleSeconds`, so a quick second tap on the same spot
/// cannot land on whatever lay under the closed panel or appears where the button was.
class EventSystem {
public:
    /// Screen pixels the pointer must travel while held before a press becomes a drag.
    static constexpr float kDragThreshold = 10;
    /// Real seconds after a closing tap during which presses reach no widget.
    static constexpr double kSettleSeconds = 0.35;
    /// How near the closing tap a press is held back, as a share of the screen's shorter side.
    static constexpr float kSettleRadius = 0.1f;
    /// Real seconds after a click within which a scene change counts as that click's doing.
    static constexpr double kClickLeadsToSceneSeconds = 3;

    /// Registers the widget systems with the runtime (once; later calls do nothing).
    static void EnsureInstalled();
    /// The widget-input step: pointer, drags, keyboard.
    static void Process();

    /// The top-most object whose graphic catches the pointer at `screenPoint` (pixels, origin
    /// lower-left), or null.
    static GameObject* RaycastAt(Vector2 screenPoint);
    /// Whether the pointer is over a widget that catches it (so world input can stand back).
    static bool IsPointerOverWidget();
    /// Whether presses near the last closing tap are being held back.
    static bool settling();
    /// The object pressed and still held, or null.
    static GameObject* pressedObject();

    /// The field that has the keyboard, or null.
    static InputField* focused();
    // Used by InputField when it takes or gives up the focus.
    static void SetFocus(InputField* field);
    static void ReleaseFocus(InputField* field);

    /// Forgets the pointer and focus state (between tests).
    static void Reset();
};

}  // namespace engine
