#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Start-up helper: asks the primary analytics service to initialise when it first runs.
class AnalyticsEvents : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AnalyticsEvents>& t);

    void Start() override;
    /// Sends one fixed design event that shows the primary service receives events.
    void EventTest();
};
