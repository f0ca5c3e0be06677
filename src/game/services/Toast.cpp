/*
 * Puts one short-lived message on screen, built from a template, and times its fade and removal.
 * Show replaces the previous toast and records the new one in the shared current_ reference;
 * Update then ages it until it destroys its own object, and OnDestroy clears the reference.
 */
#include "game/services/Toast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"

void Toast::Describe(engine::TypeBuilder<Toast>& t) {
    t.Field("seconds", &Toast::seconds)
        .Field("fadeSeconds", &Toast::fadeSeconds)
        .Field("label", &Toast::label)
        .Field("group", &Toast::group);
}

Toast* Toast::Show(const std::string& text) {
    if (Toast* old = current_.Get()) engine::Runtime::Destroy(old->gameObject());
    // Cleared before the template is created, so a failed creation leaves Current() null.
    current_ = nullptr;
    engine::GameObject* object = engine::SceneLoader::Instantiate("Toast");
    Toast* toast = object ? object->GetComponent<Toast>() : nullptr;
    if (!toast) {
        engine::Log::Warning("Toast: cannot show \"" + text + "\"");
        return nullptr;
    }
    if (engine::Text* l = toast->label.Get()) l->SetText(text);
    current_.Reset(toast);
    return toast;
}

Toast* Toast::Current() { return current_.Get(); }

void Toast::Update() {
    // Real time: a message stays readable while the game runs slowed down or paused.
    shown_ += engine::Time::unscaledDeltaTime();
    // With the defaults 2.2 and 0.4, alpha is 1 until 1.8 s, 0.5 at 2.0 s and 0 at 2.2 s. The
    // 0.001 floor prevents a division by zero when fadeSeconds is 0.
    if (engine::CanvasGroup* g = group.Get())
        g->alpha(std::clamp((seconds - shown_) / std::max(fadeSeconds, 0.001f), 0.0f, 1.0f));
    if (shown_ >= seconds) engine::Runtime::Destroy(gameObject());
}

void Toast::OnDestroy() {
    // A replaced toast may be torn down after its successor was stored; the check keeps it from
    // clearing that one.
    if (current_.Get() == this) current_ = nullptr;
}
