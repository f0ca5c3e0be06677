#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A short message over the game (the "Toast" template): it shows for `seconds`, fades out
/// over the last `fadeSeconds` and removes itself. Taps pass through it. One at a time: a new
/// message replaces the one on screen.
class Toast : public engine::Component {
public:
    /// What the player is told when a link (privacy policy, store page) did not open.
    static constexpr const char* kLinkFailedText = "Couldn't open the link";

    float seconds = 2.2f;
    float fadeSeconds = 0.4f;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;

    static void Describe(engine::TypeBuilder<Toast>& t);

    /// Shows `text` in the active scene; the toast on screen, or null when the template is missing.
    static Toast* Show(const std::string& text);
    /// The toast on screen, or null.
    static Toast* Current();

    void Update() override;
    void OnDestroy() override;

private:
    float shown_ = 0;
    static inline engine::Ref<Toast> current_;
};
