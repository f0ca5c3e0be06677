/*
 * Answers two questions about widgets: which selectable carries a given caption, and whether one
 * object would respond to a tap.
 */
#include "engine/ui/WidgetQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* FindWidgetByLabel(const std::string& label) {
    for (Selectable* selectable : Runtime::FindObjectsOfType<Selectable>()) {
        if (!selectable->IsInteractable()) continue;
        // Disabled captions are passed over, so a label that is switched off cannot match.
        for (const Text* text : selectable->gameObject()->GetComponentsInChildren<Text>()) {
            if (text->enabled() && text->text() == label) return selectable->gameObject();
        }
    }
    return nullptr;
}

bool IsInteractable(const GameObject* object) {
    // These checks come first, so the Selectable lookup is not reached with a null or destroyed
    // object.
    if (!object || object->isDestroyed() || !object->activeInHierarchy()) return false;
    const Selectable* selectable = Selectable::For(object);
    return selectable && selectable->IsInteractable() && CanvasGroup::AllowsRaycasts(object);
}

}  // namespace engine
