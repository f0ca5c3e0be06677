/*
 * Answers input questions by climbing from an object to its root, where one enabled group that
 * refuses decides for everything below it; alpha is only stored here.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Method("SetAlpha", &CanvasGroup::alpha)
        .Method("SetInteractable", &CanvasGroup::interactable)
        .Method("SetBlocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Keeps alpha within 0 to 1: 1.5 is stored as 1.
void CanvasGroup::alpha(float a) { alpha_ = Mathf::Clamp01(a); }

// Starts at `object` itself, so its own groups count too. Null, or no group on the way up, allows.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable_) return false;
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts_) return false;
    }
    return true;
}
}  // namespace engine
