#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class ProgressionStatus : int { Start, Complete, Fail };
enum class ResourceFlowType : int { Source, Sink };
enum class AdAction : int { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType : int { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };

const char* ToString(ProgressionStatus status);
const char* ToString(ResourceFlowType flow);
const char* ToString(AdAction action);
const char* ToString(AdType type);

/// Stand-in of the primary analytics SDK: design, progression, resource, business and ad events.
/// Start-up completes asynchronously (on a later frame); events handed over before that are kept,
/// as the real SDK queues them. Every call is safe from any thread and never throws.
class PrimaryAnalytics {
public:
    enum class State { NotStarted, Starting, Ready };

    /// Starts the service; `done` (optional) hears true on the frame loop once it is ready. A call
    /// while starting or ready changes nothing and reports the outcome the same way.
    static void Initialize(std::function<void(bool ok)> done = {});
    static State state();

    static void NewDesignEvent(const std::string& eventName);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01, int score);
    /// `amount` in units of `currency`; `itemType`/`itemId` say what it was earned or spent on.
    static void NewResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    /// `amount` in the currency's smallest unit.
    static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);

    /// Back to not started, for tests.
    static void ResetForTesting();
};

}  // namespace sdk
