/*
 * Copies the preference store's unsaved state to the banner every frame, so no save code has to
 * notify it.
 */
#include "game/shell/UnsavedProgressNotice.h"

#include "engine/core/Singleton.h"
#include "engine/data/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"

void UnsavedProgressNotice::Describe(engine::TypeBuilder<UnsavedProgressNotice>& t) {
    t.Field("banner", &UnsavedProgressNotice::banner);
}

void UnsavedProgressNotice::Awake() { engine::RegisterPersistent(Instance, this); }

void UnsavedProgressNotice::Update() {
    engine::GameObject* shown = banner.Get();
    if (!shown) return;
    const bool unsaved = engine::PreferenceStore::Current().ProgressUnsaved();
    // SetActive is called only on a change, not on each frame.
    if (shown->activeSelf() != unsaved) shown->SetActive(unsaved);
}
