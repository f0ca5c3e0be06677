#pragma once

#include <string>

namespace engine {

class GameObject;

/// The first active, interactable Selectable (in hierarchy order) with a Text at or below it
/// that reads exactly `label`; null if none. For scripts that tap buttons by their caption.
GameObject* FindWidgetByLabel(const std::string& label);

/// Whether a tap on `object` would reach a widget that acts on it: the object is active, the
/// nearest enabled Selectable at or above it is interactable, and no canvas group above it
/// lets the pointer through.
bool IsInteractable(const GameObject* object);

}  // namespace engine
