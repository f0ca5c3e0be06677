#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One skin button of the character selection: chooses the character's body, hair and hands.
/// Skins 2 and 3 lock themselves the first time they are shown (SkinLock<id> = 1); a tap on a
/// locked skin offers a rewarded ad, and watching it frees the skin for good (SkinLock<id> = 2)
/// and chooses it. Its first child is the highlight the main menu moves to the chosen skin.
class SkinInfo : public engine::Component {
public:
    /// The skin's lock number, independent of its position.
    int id = 0;
    /// The lock badge over a locked skin.
    engine::Ref<engine::GameObject> adImg;
    /// The badge's line that says how to unlock; may be empty.
    engine::Ref<engine::Text> adLabel;

    static constexpr const char* kWatchAdText = "Watch ad";
    static constexpr const char* kNoVideoText = "No video now";

    static void Describe(engine::TypeBuilder<SkinInfo>& t);

    /// Builds the main menu's highlights, applies the first-sight lock, shows the badge exactly
    /// while locked and makes UpdateSkin the button's one code-added tap action.
    void Start() override;
    /// Resets the badge's line to its offer.
    void OnEnable() override;

    /// The tap: a free skin becomes the player's (stored by position); a locked one shows a
    /// rewarded ad that unlocks it (or says there is none now).
    void UpdateSkin();
    /// Whether this skin's lock value is 1.
    bool isLocked() const;

private:
    void ShowLockBadge();
    void UnlockWithAd();
};
