/*
 * Builds a full-screen ad panel out of engine UI objects and keeps track of the panels that are
 * up. Present creates the object tree in the persistent scene, wires the button to Close and
 * appends the overlay to a shared list, from which Current picks the newest open one. Close is
 * reached by a tap or by the headless timer in Update and runs the dismissal callback, while
 * CloseAll drops the callbacks unrun.
 */
#include "sdk/ads/AdOverlay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk::ads {
namespace {

// Kept in order of presentation, newest last; Current relies on that order.
std::vector<engine::Ref<AdOverlay>>& Shown() {
    static std::vector<engine::Ref<AdOverlay>> shown;
    return shown;
}

engine::RectTransform* Widget(engine::GameObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Vector2 position, engine::Vector2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin(anchorMin);
    rect->anchorMax(anchorMax);
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
    return rect;
}

engine::Text* Label(engine::GameObject& object, const std::string& text, float size, engine::Color color) {
    auto* label = object.AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(size);
    label->color(color);
    // The close label is stretched over its button, so it must not take the press itself.
    label->raycastTarget(false);
    return label;
}

}  // namespace

AdOverlay* AdOverlay::Present(const std::string& adUnitId, std::function<void()> onClosed) {
    engine::Scene& scene = engine::Runtime::PersistentScene();
    engine::GameObject* root = scene.CreateObject("AdOverlay");
    Widget(*root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<engine::Canvas>()->sortingOrder(kSortingOrder);
    // The backdrop catches every press, so nothing of the game underneath reacts while it shows.
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color({0.08f, 0.08f, 0.12f, 0.96f});

    engine::GameObject* title = scene.CreateObject("Title", root);
    Widget(*title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 300});
    Label(*title, "Ad", 220, engine::Color::White());

    engine::GameObject* unit = scene.CreateObject("Unit", root);
    Widget(*unit, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 80});
    Label(*unit, adUnitId, 32, {0.7f, 0.7f, 0.75f, 1});

    engine::GameObject* close = scene.CreateObject("CloseButton", root);
    Widget(*close, {1, 1}, {1, 1}, {-150, -110}, {240, 120});
    close->AddComponent<engine::Image>()->color({0.95f, 0.95f, 0.95f, 1});
    auto* button = close->AddComponent<engine::Button>();
    engine::GameObject* closeLabel = scene.CreateObject("Label", close);
    Widget(*closeLabel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(*closeLabel, "Close", 48, {0.1f, 0.1f, 0.1f, 1});

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->adUnitId_ = adUnitId;
    overlay->onClosed_ = std::move(onClosed);
    engine::Ref<AdOverlay> self(overlay);
    overlay->Listen(button->onClick.AddListener([overlay] { overlay->Close(); }));
    Shown().push_back(self);
    engine::Log::Debug("Ad network SDK: showing an ad of " + adUnitId);
    return overlay;
}

AdOverlay* AdOverlay::Current() {
    auto& shown = Shown();
    // Close does not touch the list, so closed overlays and dead refs are pruned here. With A open
    // and B closed after it, the list shrinks to A and A is returned.
    std::erase_if(shown, [](const engine::Ref<AdOverlay>& r) { return !r || r->closed_; });
    return shown.empty() ? nullptr : shown.back().Get();
}

void AdOverlay::CloseAll() {
    for (auto& ref : Shown()) {
        if (AdOverlay* o = ref.Get()) {
            // With the flag set and the callback gone, a later Close on the same overlay returns
            // without reporting anything.
            o->closed_ = true;
            o->onClosed_ = nullptr;
            engine::Runtime::Destroy(o->gameObject());
        }
    }
    Shown().clear();
}

void AdOverlay::Close() {
    // A second tap, or the timer after a tap, ends here, so the callback cannot run twice.
    if (closed_) return;
    closed_ = true;
    engine::Log::Debug("Ad network SDK: ad of " + adUnitId_ + " dismissed");
    // Moved to a local because the object is handed to Destroy before the callback runs; the
    // callback then needs none of this overlay's members.
    auto done = std::move(onClosed_);
    onClosed_ = nullptr;
    engine::Runtime::Destroy(gameObject());
    if (done) done();
}

void AdOverlay::Update() {
    if (closed_ || !AdsStandIn::headless()) return;
    double limit = AdsStandIn::Config().overlaySeconds;
    if (limit <= 0) return;
    // Sums unscaled frame deltas: with a limit of 5 and frames of 0.5 seconds, the tenth update
    // closes the overlay.
    shownSeconds_ += engine::Time::unscaledDeltaTime();
    if (shownSeconds_ >= limit) Close();
}
}  // namespace sdk::ads
