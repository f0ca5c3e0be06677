/*
 * Initialises the primary analytics service when the component starts, and offers a fixed test
 * event that can also be called by its registered name.
 */
#include "game/services/AnalyticsEvents.h"

#include "engine/data/TypeBuilder.h"
#include "sdk/analytics/PrimaryAnalytics.h"

void AnalyticsEvents::Describe(engine::TypeBuilder<AnalyticsEvents>& t) {
    t.Method("EventTest", &AnalyticsEvents::EventTest);
}

void AnalyticsEvents::Start() { sdk::PrimaryAnalytics::Initialize(); }

void AnalyticsEvents::EventTest() { sdk::PrimaryAnalytics::NewDesignEvent("Primary_Analytics_Works"); }
