/*
 * Start schedules DestroyObject after destroyDelay seconds, and the removal takes the whole scene
 * object, not just this component.
 */
#include "game/shell/ItemDestroyer.h"

#include "engine/core/Runtime.h"
#include "engine/data/TypeBuilder.h"

void ItemDestroyer::Describe(engine::TypeBuilder<ItemDestroyer>& t) {
    t.Field("destroyDelay", &ItemDestroyer::destroyDelay).Method("DestroyObject", &ItemDestroyer::DestroyObject);
}

// The delay is read once here; changing destroyDelay later does not move this call.
void ItemDestroyer::Start() { Invoke(&ItemDestroyer::DestroyObject, destroyDelay); }

void ItemDestroyer::DestroyObject() { engine::Runtime::Destroy(gameObject()); }
