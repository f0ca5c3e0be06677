/*
 * Holds the remote ad settings and is the game's gateway to analytics. Awake registers one
 * persistent instance and requests the configuration; the answer arrives in ApplyRemoteSettings,
 * which updates the flags according to its origin and then enables the two ad controllers. The
 * logging methods are independent of that path: they build an event id from fixed text and numbers
 * and hand it to the primary service, with LogCustomEvent also reaching the secondary one. Level
 * scores go out as whole numbers through TruncatedScore, task scores as text through
 * GeneralNumber.
 */
#include "game/services/RemoteValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/data/TypeBuilder.h"
#include "sdk/analytics/PrimaryAnalytics.h"
#include "sdk/analytics/SecondaryAnalytics.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace {

using sdk::PrimaryAnalytics;
using sdk::ProgressionStatus;

// Scores are whole numbers to the service; out-of-range and NaN floats would be undefined to
// convert, so they are pinned to the nearest representable score.
int TruncatedScore(float score) {
    // NaN compares false with everything, so both range tests below would let it through to the
    // cast.
    if (std::isnan(score)) return 0;
    // The literal rounds to 2147483648 as a float, the first value too large for an int. The next
    // float below it is 2147483520, which still converts.
    if (score >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (score <= -2147483648.0f) return std::numeric_limits<int>::min();
    // The cast drops the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    return static_cast<int>(score);
}

/// The shortest scientific digits that read back as `value` ("" when they cannot be written).
std::string ShortestScientific(float value) {
    char buffer[64];
#if __cpp_lib_to_chars >= 201611L
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
#else
    // A standard library without floating-point to_chars: the fewest printf digits that read back.
    for (int precision = 0; precision <= 9; ++precision) {
        // Precision counts the digits after the point, so the loop tries 1 to 10 significant
        // digits. Nine are enough to identify any float, so a finite value matches before the loop
        // runs out.
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        // The comparison is made as float, not double: for 0.1f the first try, "1e-01", already
        // reads back equal and the loop stops there.
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return std::string(buffer);  // two exponent digits at least, as to_chars writes them
#endif
}

// The general number format: the shortest digits that read back as the same float, in fixed
// notation for exponents -4 to 8 and as d.dddE+XX outside them ("2.5", "100000", "1E+09").
std::string GeneralNumber(float value) {
    // NaN and the infinities have no mantissa and exponent to take apart, so they must leave
    // before the parsing below.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string sci = ShortestScientific(value);  // [-]d[.ddd]e[+-]XX
    if (sci.empty()) return "0";
    size_t ePos = sci.find('e');
    // stoi accepts the sign and leading zeros: "+05" gives 5 and "-02" gives -2.
    int exponent = std::stoi(sci.substr(ePos + 1));
    std::string sign = sci[0] == '-' ? "-" : "";
    std::string mantissa = sci.substr(sign.size(), ePos - sign.size());
    // The significant digits without sign or point; the exponent alone then decides where the
    // point goes. For 2.5 the text "2.5e+00" gives digits "25" and exponent 0.
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    // Outside the fixed range the point stays after the first digit: "1.5e+10" becomes "1.5E+10".
    // A single digit gets no point, as in "1E+09".
    if (exponent < -4 || exponent >= 9) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string expDigits = std::to_string(std::abs(exponent));
        // Pads the exponent to two digits, so 9 is written "09".
        if (expDigits.size() < 2) expDigits = "0" + expDigits;
        return out + "E" + (exponent < 0 ? "-" : "+") + expDigits;
    }
    // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the point and
    // the digits.
    if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    // Too few digits to reach the point, so zeros fill the gap: 100000 has the digit "1" and
    // exponent 5, giving six integer places and five added zeros. Zero itself takes this path as
    // "0".
    if (digits.size() <= intDigits) return sign + digits + std::string(intDigits - digits.size(), '0');
    // The remaining case has digits on both sides of the point: "25" with one integer place
    // becomes "2.5".
    return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string N(int value) { return std::to_string(value); }

}  // namespace

RemoteValues* RemoteValues::Instance() { return instance_.Get(); }

void RemoteValues::Describe(engine::TypeBuilder<RemoteValues>& t) {
    using T = RemoteValues;
    // The names are the ones content uses to reach these members, so renaming one breaks existing
    // references. LogLevelStart has three overloads; the cast registers the one that takes just a
    // level.
    t.Field("MediationManager", &T::MediationManager)
        .Field("AdNetworkManager", &T::AdNetworkManager)
        .Method("FetchRemoteConfiguration", &T::FetchRemoteConfiguration)
        .Method("GetServerPlacementInfoResponse", &T::GetServerPlacementInfoResponse)
        .Method("HideBanner", &T::HideBanner)
        .Method("LogCustomEvent", &T::LogCustomEvent)
        .Method("LogOpenFirst", &T::LogOpenFirst)
        .Method("LogGameStart", &T::LogGameStart)
        .Method("LogPlayerProfile", &T::LogPlayerProfile)
        .Method("LogPlayButton", &T::LogPlayButton)
        .Method("LogCharacterSelected", &T::LogCharacterSelected)
        .Method("LogVehicle_Selected", &T::LogVehicle_Selected)
        .Method("LogWeapon_Selected", &T::LogWeapon_Selected)
        .Method("LogGameCompleteHome", &T::LogGameCompleteHome)
        .Method("LogGameCompleteRestart", &T::LogGameCompleteRestart)
        .Method("LogGameCompleteNext", &T::LogGameCompleteNext)
        .Method("LogGameFailedHome", &T::LogGameFailedHome)
        .Method("LogGameFailedRestart", &T::LogGameFailedRestart)
        .Method("LogGamePauseHome", &T::LogGamePauseHome)
        .Method("LogGamePauseRestart", &T::LogGamePauseRestart)
        .Method("LogGamePauseResume", &T::LogGamePauseResume)
        .Method("LogSelectedLevel", &T::LogSelectedLevel)
        .Method("LogSelectedMode", &T::LogSelectedMode)
        .Method("LogSelectedEnviornment", &T::LogSelectedEnviornment)
        .Method("LogOpenFirst_FTUX", &T::LogOpenFirst_FTUX)
        .Method("LogCustomFTUXEvent", &T::LogCustomFTUXEvent)
        .Method("LogLevelStart", static_cast<void (T::*)(int)>(&T::LogLevelStart))
        .Method("LogTaskStart", &T::LogTaskStart);
}

void RemoteValues::Awake() {
    // An object that is refused registration stops here, before it fetches or is marked as
    // registered; Start relies on that mark to keep it from initialising the analytics services as
    // well.
    if (!engine::RegisterPersistent(instance_, this)) return;
    registered_ = true;
    FetchRemoteConfiguration();
}

void RemoteValues::Start() {
    if (!registered_) return;
    PrimaryAnalytics::Initialize();
    sdk::SecondaryAnalytics::Initialize();
}

void RemoteValues::FetchRemoteConfiguration() {
    // Without an active object nothing is requested, so the flags and the controllers stay as they
    // are.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // The subscription lasts the whole run; a second fetch must not apply each result twice.
    if (!subscribed_) {
        // Subscribed before the request below, so a result delivered during FetchConfigs itself is
        // not missed.
        Listen(sdk::RemoteConfigService::FetchCompleted.Subscribe(this, &RemoteValues::ApplyRemoteSettings));
        subscribed_ = true;
    }
    sdk::RemoteConfigService::FetchConfigs(sdk::UserAttributes{}, sdk::AppAttributes{});
}

// In each case the flags are settled before the controllers are switched on, so a controller that
// reads them on being enabled finds the values of this answer. Keep that order when adding a case.
void RemoteValues::ApplyRemoteSettings(const sdk::ConfigResponse& response) {
    switch (response.requestOrigin) {
        case sdk::ConfigOrigin::Remote:
            GetServerPlacementInfoResponse();
            SwitchOnAdControllers();
            break;
        case sdk::ConfigOrigin::Default:
            // The same values GetServerPlacementInfoResponse falls back to for absent keys; a
            // changed default has to be changed in both places. `AdTimer` is not in this group and
            // keeps its current value.
            isShowingBanner = true;
            isShowingMediumBanner = true;
            isShowingInter = true;
            isShowingRewarded = true;
            firstCheck = false;
            secondCheck = false;
            thirdCheck = false;
            fourthCheck = false;
            fifthCheck = false;
            sixthCheck = false;
            isShowingAppOpen = true;
            minFrequency = 1;
            maxFrequency = 1;
            SwitchOnAdControllers();
            break;
        case sdk::ConfigOrigin::Cached:
            // The values stay as they are, but the ads start whatever the answer's origin; the
            // flags then decide what shows.
            SwitchOnAdControllers();
            break;
    }
}

void RemoteValues::SwitchOnAdControllers() {
    // The two controllers are handled independently: a missing one is logged and does not keep the
    // other from being enabled.
    if (AdPlacement* network = AdNetworkManager.Get())
        network->SetEnabled(true);
    else
        engine::Log::Debug("RemoteValues: no AdNetworkManager to switch on");
    if (AdPlacement* mediation = MediationManager.Get())
        mediation->SetEnabled(true);
    else
        engine::Log::Debug("RemoteValues: no MediationManager to switch on");
}

void RemoteValues::GetServerPlacementInfoResponse() {
    // Each key is spelled like its field and has to match the remote configuration exactly. The
    // second argument is the value used when the key is absent, so an incomplete configuration
    // leaves ads showing and the checks off. This method only reads values; enabling the
    // controllers is left to ApplyRemoteSettings.
    const sdk::RuntimeConfig& config = sdk::RemoteConfigService::appConfig();
    isShowingBanner = config.GetBool("isShowingBanner", true);
    isShowingMediumBanner = config.GetBool("isShowingMediumBanner", true);
    isShowingInter = config.GetBool("isShowingInter", true);
    isShowingRewarded = config.GetBool("isShowingRewarded", true);
    firstCheck = config.GetBool("firstCheck", false);
    secondCheck = config.GetBool("secondCheck", false);
    thirdCheck = config.GetBool("thirdCheck", false);
    fourthCheck = config.GetBool("fourthCheck", false);
    fifthCheck = config.GetBool("fifthCheck", false);
    sixthCheck = config.GetBool("sixthCheck", false);
    isShowingAppOpen = config.GetBool("isShowingAppOpen", true);
    minFrequency = config.GetInt("minFrequency", 1);
    maxFrequency = config.GetInt("maxFrequency", 1);
    AdTimer = config.GetFloat("AdTimer", 45.0f);
}

void RemoteValues::HideBanner() {
    // While the network banner flag is set, the request is ignored and the mediation banner is
    // left alone too.
    if (isShowingNetworkBanner) return;
    if (AdPlacement* mediation = MediationManager.Get())
        mediation->HideBanner();
    else
        engine::Log::Debug("RemoteValues: no MediationManager to hide the banner");
}

// Sends the name unchanged to both services; the other logging methods here use the primary
// service alone.
void RemoteValues::LogCustomEvent(std::string eventName) {
    PrimaryAnalytics::NewDesignEvent(eventName);
    sdk::SecondaryAnalytics::LogEvent(eventName);
}

// The literals from here on are the ids under which the service counts events. Changing one starts
// a separate count and leaves the earlier data under the former id.
void RemoteValues::LogOpenFirst() { PrimaryAnalytics::NewDesignEvent("Open_First"); }
void RemoteValues::LogGameStart() { PrimaryAnalytics::NewDesignEvent("Game_Start"); }
void RemoteValues::LogPlayerProfile() { PrimaryAnalytics::NewDesignEvent("Player_Profile"); }
void RemoteValues::LogPlayButton() { PrimaryAnalytics::NewDesignEvent("Play_Button"); }
void RemoteValues::LogCharacterSelected() { PrimaryAnalytics::NewDesignEvent("Character_Selected"); }
void RemoteValues::LogVehicle_Selected() { PrimaryAnalytics::NewDesignEvent("Vehicle_Selected"); }
void RemoteValues::LogWeapon_Selected() { PrimaryAnalytics::NewDesignEvent("Weapon_Selected"); }
void RemoteValues::LogGameCompleteHome() { PrimaryAnalytics::NewDesignEvent("Game_Complete_Home"); }
void RemoteValues::LogGameCompleteRestart() { PrimaryAnalytics::NewDesignEvent("Game_Complete_Restart"); }
void RemoteValues::LogGameCompleteNext() { PrimaryAnalytics::NewDesignEvent("Game_Complete_Next"); }
void RemoteValues::LogGameFailedHome() { PrimaryAnalytics::NewDesignEvent("Game_Failed_Home"); }
void RemoteValues::LogGameFailedRestart() { PrimaryAnalytics::NewDesignEvent("Game_Failed_Restart"); }
void RemoteValues::LogGamePauseHome() { PrimaryAnalytics::NewDesignEvent("Game_Pause_Home"); }
void RemoteValues::LogGamePauseRestart() { PrimaryAnalytics::NewDesignEvent("Game_Pause_Restart"); }
void RemoteValues::LogGamePauseResume() { PrimaryAnalytics::NewDesignEvent("Game_Pause_Resume"); }

// The number becomes part of the id, so each level is counted as an event of its own: level 7
// gives "Selected_Level_7".
void RemoteValues::LogSelectedLevel(int level) { PrimaryAnalytics::NewDesignEvent("Selected_Level_" + N(level)); }
void RemoteValues::LogSelectedMode(int mode) { PrimaryAnalytics::NewDesignEvent("Selected_Mode_" + N(mode)); }
// Mode 2 and level 5 give "Mode2_Selected_Level_5".
void RemoteValues::LogModeNSelectedLevel(int mode, int level) {
    PrimaryAnalytics::NewDesignEvent("Mode" + N(mode) + "_Selected_Level_" + N(level));
}
void RemoteValues::LogSelectedEnviornment(int environment) {
    PrimaryAnalytics::NewDesignEvent("Selected_Env_" + N(environment));
}
// The numbers follow their labels directly here: environment 3 and mode 1 give
// "Selected_Env3_Mode1", whereas the method for the environment alone writes "Selected_Env_3".
void RemoteValues::LogSelectedEnviornmentMode(int environment, int mode) {
    PrimaryAnalytics::NewDesignEvent("Selected_Env" + N(environment) + "_Mode" + N(mode));
}
// Mode comes before environment here, the reverse of LogSelectedEnviornmentMode. All parameters
// are ints, so swapped arguments compile and simply log another id.
void RemoteValues::LogSelectedEnviornmentModeLevel(int mode, int environment, int level) {
    PrimaryAnalytics::NewDesignEvent("Mode" + N(mode) + "_Env" + N(environment) + "_Selected_Level_" + N(level));
}

void RemoteValues::LogOpenFirst_FTUX() { PrimaryAnalytics::NewDesignEvent("Open_First_FTUX"); }
// Goes to the primary service without a prefix; the caller supplies the complete id.
void RemoteValues::LogCustomFTUXEvent(std::string eventString) { PrimaryAnalytics::NewDesignEvent(eventString); }

// Name and number are joined without a separator: "Desert" and 3 give "FTUX_Desert3". The start,
// fail and complete variants build the same id and differ in status, so the three can be matched
// to one level.
void RemoteValues::LogLevelStart_FTUX(std::string levelName, int level) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Start, "FTUX_" + levelName + N(level));
}
// The score loses its fraction on the way: 87.9 is sent as 87.
void RemoteValues::LogLevelCompleteFailed_FTUX(std::string levelName, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "FTUX_" + levelName + N(level),
                                          TruncatedScore(levelScore));
}
void RemoteValues::LogLevelCompleteSuccessful_FTUX(std::string levelName, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "FTUX_" + levelName + N(level),
                                          TruncatedScore(levelScore));
}

// The overloads are told apart by argument count: level alone, then mode and level, then mode,
// environment and level. Start events carry no score.
void RemoteValues::LogLevelStart(int level) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Start, "Start_Level_" + N(level));
}
void RemoteValues::LogLevelStart(int mode, int level) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Start, "Mode" + N(mode) + "_Start_Level_" + N(level));
}
// Mode 1, environment 2 and level 3 give "Mode1_Env2_Start_Level_3".
void RemoteValues::LogLevelStart(int mode, int environment, int level) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Start,
                                          "Mode" + N(mode) + "_Env" + N(environment) + "_Start_Level_" + N(level));
}

// Unlike the FTUX variants, the id itself names the outcome: level 4 is started as "Start_Level_4"
// and failed as "Failed_Level_4".
void RemoteValues::LogLevelCompleteFailed(int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "Failed_Level_" + N(level),
                                          TruncatedScore(levelScore));
}
// The last argument is always the score, and an int converts to it silently: a call with 1, 2, 5
// means mode 1, level 2, score 5, not environment 2 and level 5.
void RemoteValues::LogLevelCompleteFailed(int mode, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "Mode" + N(mode) + "_Failed_Level_" + N(level),
                                          TruncatedScore(levelScore));
}
void RemoteValues::LogLevelCompleteFailed(int mode, int environment, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Fail,
                                          "Mode" + N(mode) + "_Env" + N(environment) + "_Failed_Level_" + N(level),
                                          TruncatedScore(levelScore));
}

// Mirrors the failed overloads, with the Complete status and "Complete" in the id; an id format
// changed in one group should be changed in the other.
void RemoteValues::LogLevelCompleteSuccessful(int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "Complete_Level_" + N(level),
                                          TruncatedScore(levelScore));
}
void RemoteValues::LogLevelCompleteSuccessful(int mode, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "Mode" + N(mode) + "_Complete_Level_" + N(level),
                                          TruncatedScore(levelScore));
}
void RemoteValues::LogLevelCompleteSuccessful(int mode, int environment, int level, float levelScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Complete,
                                          "Mode" + N(mode) + "_Env" + N(environment) + "_Complete_Level_" + N(level),
                                          TruncatedScore(levelScore));
}

// The task name is the whole id, the same for start, failure and success, so the status alone
// separates them.
void RemoteValues::LogTaskStart(std::string taskName) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Start, taskName);
}
void RemoteValues::LogTaskFailed(std::string taskName, float taskScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Fail, taskName, GeneralNumber(taskScore));
}
void RemoteValues::LogTaskSuccessful(std::string taskName, float taskScore) {
    PrimaryAnalytics::NewProgressionEvent(ProgressionStatus::Complete, taskName, GeneralNumber(taskScore));
}

// The caller chooses the status, and the id gets no prefix: "Bonus" and 4 give "Bonus4".
void RemoteValues::LogCustomProgression(sdk::ProgressionStatus status, std::string levelName, int level) {
    PrimaryAnalytics::NewProgressionEvent(status, levelName + N(level));
}

// The sign of the change is carried by the flow type: `isAdd` selects Source for coins gained and
// Sink for coins spent. `Ammount` is passed on as given, so callers supply the size of the change
// and leave the direction to the flag.
void RemoteValues::LogResourceEvent(bool isAdd, float Ammount, std::string ItemType) {
    PrimaryAnalytics::NewResourceEvent(isAdd ? sdk::ResourceFlowType::Source : sdk::ResourceFlowType::Sink, "Coins",
                                       Ammount, ItemType, "");
}

void RemoteValues::LogRewardEvent(float rewardAmount, std::string rewardType) {
    PrimaryAnalytics::NewResourceEvent(sdk::ResourceFlowType::Sink, "VirtualCurrency", rewardAmount, rewardType, "");
}

// Recorded as a business event, not a resource flow; `price` is passed on unscaled as a whole
// number.
void RemoteValues::LogShopPurchaseEvent(int price, std::string itemID, std::string itemName) {
    PrimaryAnalytics::NewBusinessEvent("Virtual Currency", price, "Shop Purchase", itemID, itemName);
}
