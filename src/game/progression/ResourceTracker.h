#pragma once

#include "engine/core/Component.h"
#include "game/progression/WheelItem.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Pays wheel prizes into the stored player values. Stateless; the wheel finds the first
/// active one when a prize is claimed.
class ResourceTracker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ResourceTracker>& t);

    /// Adds the prize to tickets, trophies (city progress and lifetime total) or gems, then
    /// redraws every display (a trophy prize may advance the city at once) and plays a
    /// medium haptic. A `None` prize pays nothing but still redraws and buzzes.
    void AddResources(const WheelItem& winningItem);
};
