#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The gem counter's side of a claim, as the player sees it: gem icons fly from a panel's gem
/// reward to the counter's icon (`target`), and the counter's label counts up as each one lands,
/// from what it held before the claimed gems to the stored amount. It only shows what is
/// already stored.
class GemFlight : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Text> counter;
    int gemCount = 8;
    /// Seconds from the first gem leaving to the last one landing.
    float flightSeconds = 1.0f;

    static void Describe(engine::TypeBuilder<GemFlight>& t);

    /// Flies the gems for `amount` gems from the widget `from` into a counter that ends on
    /// `finalCount`, drawn under `layer` (a full-screen widget in front of both); ends when the
    /// last gem has landed.
    engine::Task Fly(engine::Ref<engine::GameObject> layer, engine::Ref<engine::GameObject> from, int32_t amount,
                     int32_t finalCount);
    /// The gems in flight (or landed this frame), for tests.
    const std::vector<engine::Ref<engine::GameObject>>& gems() const { return gems_; }
    /// Where the gems land: the target's centre, canvas units.
    engine::Vector2 LandingPoint() const;
    /// The centre of a widget in canvas units.
    static engine::Vector2 CentreOf(const engine::GameObject* widget);

private:
    std::vector<engine::Ref<engine::GameObject>> gems_;
};
