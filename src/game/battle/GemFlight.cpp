/*
 * Animates gem icons from a source widget to the target while a label counts up. Fly is a
 * coroutine: it creates the icons under the layer, then moves them once a frame until each has
 * landed, hiding the icon and raising the counter at that moment. The caller passes both the
 * amount and the final total, and the label's starting value is worked out from them.
 */
#include "game/battle/GemFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Easing.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/SoundsManager.h"

namespace {

constexpr float kGemSize = 84;
constexpr float kEachGemSeconds = 0.55f;
/// How far the gems swing out sideways on their way up.
constexpr float kArc = 160;

}  // namespace

// A widget without a RectTransform has no rectangle to take the middle of, so its position is
// used; null gives a default point.
engine::Vector2 GemFlight::CentreOf(const engine::GameObject* widget) {
    if (!widget) return {};
    if (const auto* rect = widget->GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->GetWorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    return widget->transform().position().xy();
}

void GemFlight::Describe(engine::TypeBuilder<GemFlight>& t) {
    t.Field("target", &GemFlight::target)
        .Field("counter", &GemFlight::counter)
        .Field("gemCount", &GemFlight::gemCount)
        .Field("flightSeconds", &GemFlight::flightSeconds);
}

engine::Vector2 GemFlight::LandingPoint() const { return CentreOf(target.Get()); }

engine::Task GemFlight::Fly(engine::Ref<engine::GameObject> layer, engine::Ref<engine::GameObject> source,
                            int32_t amount, int32_t finalCount) {
    engine::Scene* scene = layer ? layer->scene() : nullptr;
    const int count = std::max(1, gemCount);
    // Read once, so the gems keep their starting point even if the source moves or is destroyed
    // during the flight.
    const engine::Vector2 from = CentreOf(source.Get());
    const engine::SpritePtr gem = engine::Sprite::Load("UI/gem");
    gems_.clear();
    for (int i = 0; i < count && scene; ++i) {
        engine::GameObject* widget = scene->CreateObject("FlyingGem", layer.Get());
        auto* rect = widget->AddComponent<engine::RectTransform>();
        rect->anchorMin({0, 0});
        rect->anchorMax({0, 0});
        rect->sizeDelta({kGemSize, kGemSize});
        rect->anchoredPosition(from);
        auto* image = widget->AddComponent<engine::Image>();
        image->sprite(gem);
        image->raycastTarget(false);
        image->preserveAspect(true);
        gems_.emplace_back(widget);
    }
    // With a `finalCount` of 120 and an `amount` of 20 the label starts at 100.
    const int32_t startCount = finalCount - amount;
    if (counter) counter->text(std::to_string(startCount));
    // The gems leave one after another; each takes kEachGemSeconds.
    const float stagger =
        count > 1 ? std::max(0.0f, flightSeconds - kEachGemSeconds) / static_cast<float>(count - 1) : 0;
    // Runs parallel to `gems_` by index, so `gems_` must keep its size while the flight lasts.
    std::vector<bool> landed(gems_.size(), false);
    int landedCount = 0;
    float elapsed = 0;
    while (landedCount < static_cast<int>(gems_.size())) {
        elapsed += engine::Time::deltaTime();
        // Read again each frame, so the gems follow a target that moves.
        const engine::Vector2 to = LandingPoint();
        for (size_t i = 0; i < gems_.size(); ++i) {
            if (landed[i]) continue;
            // With the defaults the stagger is 0.45 / 7, about 0.064 seconds: the last gem leaves
            // at 0.45 and lands at 1.0. The clamp holds a gem at the start until its turn.
            const float t = std::clamp((elapsed - stagger * static_cast<float>(i)) / kEachGemSeconds, 0.0f, 1.0f);
            const float eased = engine::Easing::Evaluate(engine::Ease::InOutQuad, t);
            // Even gems swing right and odd ones left, later ones wider: with eight gems the swing
            // grows from 80 to 150 units. The sine below brings it back to zero at both ends.
            const float side = (i % 2 == 0 ? 1.0f : -1.0f) * kArc * (0.5f + 0.5f * static_cast<float>(i) / count);
            const engine::Vector2 at =
                from + (to - from) * eased + engine::Vector2{side * std::sin(eased * 3.14159265f), 0};
            // A gem whose widget is gone is still timed and counted as landed, so the loop can
            // end.
            if (engine::GameObject* widget = gems_[i].Get())
                if (auto* rect = widget->GetComponent<engine::RectTransform>()) rect->anchoredPosition(at);
            if (t < 1) continue;
            landed[i] = true;
            ++landedCount;
            if (engine::GameObject* widget = gems_[i].Get()) widget->SetActive(false);
            // The counter rises by an even share per gem and reads the stored amount at the last.
            const int32_t shown =
                startCount + static_cast<int32_t>(std::lround(static_cast<double>(amount) * landedCount / count));
            // The shares are rounded: 10 gems over 8 icons add 1, 3, 4, 5, 6, 8 and 9 before the
            // last icon writes `finalCount` itself. The product is taken in double so a large
            // amount cannot overflow it.
            if (counter) counter->text(std::to_string(landedCount == count ? finalCount : shown));
            if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::click, false);
        }
        co_await engine::NextFrame();
    }
}
