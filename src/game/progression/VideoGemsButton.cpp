/*
 * Pays gems for a rewarded video. Start wires the tap, Update tints the image each frame by
 * whether a video is ready, and OnTap starts the ad and hands it two callbacks: one pays through
 * PayReward, the other clears watching_. While watching_ is set, the image is dimmed and further
 * taps are ignored.
 */
#include "game/progression/VideoGemsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/placements/AdNetworkController.h"
#include "game/progression/MainMenu.h"
#include "game/services/SoundsManager.h"
#include "game/services/Toast.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
bool VideoReady() {
    AdNetworkController* ads = AdNetworkController::Instance();
    return ads && ads->IsRewardedAdReady();
}
}  // namespace

void VideoGemsButton::Describe(engine::TypeBuilder<VideoGemsButton>& t) {
    t.Field("gems", &VideoGemsButton::gems).Method("OnTap", &VideoGemsButton::OnTap);
}

void VideoGemsButton::Start() {
    button_.Reset(GetComponent<engine::Button>());
    image_.Reset(GetComponent<engine::Image>());
    engine::Button* b = button_.Get();
    if (!b) {
        engine::Log::Warning("VideoGemsButton: no button on " + gameObject()->Path());
        return;
    }
    Listen(b->onClick.AddListener([this] { OnTap(); }));
}

void VideoGemsButton::Update() {
    if (engine::Image* image = image_.Get()) {
        const engine::Color shown =
            VideoReady() && !watching_ ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 0.7f};
        // The color is written only when it differs, so an unchanged state doesn't touch the image
        // every frame.
        if (image->color() != shown) image->color(shown);
    }
}

void VideoGemsButton::OnTap() {
    if (watching_) return;
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::click, false);
    AdNetworkController* ads = AdNetworkController::Instance();
    const engine::Ref<VideoGemsButton> self(this);
    // The amount is copied so that the payment needs nothing from this object, which may be
    // destroyed while the ad plays.
    const int amount = gems;
    // Watched through: the gems are the player's even if this button has gone meanwhile.
    const bool showing = VideoReady() && ads->ShowRewardedAd([amount] { PayReward(amount); },
                                                             [self] {
                                                                 if (VideoGemsButton* live = self.Get())
                                                                     live->watching_ = false;
                                                             });
    // Reached when there is no controller, no loaded video or the ad fails to start. VideoReady is
    // tested first because it is false for a null controller, which keeps ads from being
    // dereferenced then.
    if (!showing) {
        Toast::Show(kNoVideoText);
        return;
    }
    watching_ = true;
}

// Static, so the reward callback can pay without a living button.
void VideoGemsButton::PayReward(int amount) {
    PlayerPrefsManager::gemsCount(PlayerPrefsManager::gemsCount() + amount);
    MainMenu::CallBackEvents();
}
