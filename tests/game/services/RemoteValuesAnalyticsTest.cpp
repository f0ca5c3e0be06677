/*
 * Calls the logging methods of RemoteValues one at a time and compares what the recorder holds
 * afterwards with a written expectation. The main test is a table: a label, a call, and the
 * records that call must produce. The recorder is shared static state, so it is cleared before
 * each call, and record counts and order are then exact. The other two tests cover the event that
 * goes to two services and the way task scores are turned into text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "game/sdk/SdkTest.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"

using sdk::AnalyticsRecord;
using sdk::AnalyticsRecorder;
using Json = nlohmann::ordered_json;

namespace {

class RemoteValuesAnalyticsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        remote = engine::Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
        // Comes after the component is created, so anything recorded during creation is dropped
        // and tests begin with an empty recorder.
        AnalyticsRecorder::Clear();
    }
    RemoteValues* remote = nullptr;
};

/// One expected record: its service, kind, name, and the fields it must carry.
struct Sent {
    const char* service;
    const char* kind;
    // Owned text, unlike the two literals above, since one test passes a name it picks at run
    // time.
    std::string name;
    // Left out for design and custom events. An empty object means that no field is compared, not
    // that the record must have none.
    Json fields = Json::object();
};

// The number of records and their order must match exactly, but fields are compared one way: those
// listed must be present and equal, and extra ones in the record pass. The "spend" case relies on
// this by not listing itemId.
void ExpectSent(const std::vector<Sent>& expected) {
    auto records = AnalyticsRecorder::Records();
    // Fatal, so a short record list ends the comparison here and the loop below does not index
    // past its end.
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Adds the actual record to a failure message, since an index alone would not tell which
        // event went wrong.
        SCOPED_TRACE(AnalyticsRecorder::Line(records[i]));
        EXPECT_EQ(records[i].service, expected[i].service);
        EXPECT_EQ(records[i].kind, expected[i].kind);
        EXPECT_EQ(records[i].name, expected[i].name);
        for (auto it = expected[i].fields.begin(); it != expected[i].fields.end(); ++it) {
            // Checked before the lookup because operator[] on a JSON object inserts a null for a
            // missing key, which would hide the difference between absent and null.
            ASSERT_TRUE(records[i].fields.contains(it.key())) << it.key();
            EXPECT_EQ(records[i].fields[it.key()], it.value()) << it.key();
        }
    }
}

TEST_F(RemoteValuesAnalyticsTest, LogCustomEventSendsTheDesignEventThenTheCustomEventOfTheSameName) {
    for (int games : {0, 5}) {
        SCOPED_TRACE(games);
        AnalyticsRecorder::Clear();
        // With an argument TotalGames stores the count, and without one it reads it back. The
        // event name below is therefore built from the stored value.
        PlayerPrefsManager::TotalGames(games);
        remote->LogCustomEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Game_Start");
        // Spelled out in full instead of being built the same way as the input, so a stored count
        // that came back wrong would show as a different name.
        std::string name = games == 0 ? "R0Game_Start" : "R5Game_Start";
        // The order is part of the expectation: the primary record comes first, then the secondary
        // one.
        ExpectSent({{"primary", "design", name}, {"secondary", "custom", name}});
    }
}

struct Operation {
    const char* what;
    // The component is passed in by the loop, so the table's lambdas capture nothing.
    std::function<void(RemoteValues&)> call;
    std::vector<Sent> sent;
};

// Puts the status first and copies the extra keys in after it: "fail" with score 10 gives
// {"status": "fail", "score": 10}. An extra key named "status" would overwrite the first one.
Json Progression(const char* status, Json more = Json::object()) {
    Json j = {{"status", status}};
    for (auto it = more.begin(); it != more.end(); ++it) j[it.key()] = it.value();
    return j;
}

TEST_F(RemoteValuesAnalyticsTest, EveryOperationSendsItsBuiltNameToItsService) {
    // Mind the argument order, as neighbouring methods differ: LogSelectedEnviornmentMode(4, 1)
    // takes the environment first and gives Selected_Env4_Mode1, while
    // LogSelectedEnviornmentModeLevel(1, 4, 9) takes the mode first and gives
    // Mode1_Env4_Selected_Level_9. The numbers in a call mostly differ from one another so that
    // swapped arguments change the name. Names go out exactly as listed, and a changed spelling
    // would be a different event.
    const Operation operations[] = {
        {"LogOpenFirst", [](RemoteValues& r) { r.LogOpenFirst(); }, {{"primary", "design", "Open_First"}}},
        {"LogGameStart", [](RemoteValues& r) { r.LogGameStart(); }, {{"primary", "design", "Game_Start"}}},
        {"LogPlayerProfile", [](RemoteValues& r) { r.LogPlayerProfile(); }, {{"primary", "design", "Player_Profile"}}},
        {"LogPlayButton", [](RemoteValues& r) { r.LogPlayButton(); }, {{"primary", "design", "Play_Button"}}},
        {"LogCharacterSelected", [](RemoteValues& r) { r.LogCharacterSelected(); },
         {{"primary", "design", "Character_Selected"}}},
        {"LogVehicle_Selected", [](RemoteValues& r) { r.LogVehicle_Selected(); }, {{"primary", "design", "Vehicle_Selected"}}},
        {"LogWeapon_Selected", [](RemoteValues& r) { r.LogWeapon_Selected(); }, {{"primary", "design", "Weapon_Selected"}}},
        {"LogGameCompleteHome", [](RemoteValues& r) { r.LogGameCompleteHome(); },
         {{"primary", "design", "Game_Complete_Home"}}},
        {"LogGameCompleteRestart", [](RemoteValues& r) { r.LogGameCompleteRestart(); },
         {{"primary", "design", "Game_Complete_Restart"}}},
        {"LogGameCompleteNext", [](RemoteValues& r) { r.LogGameCompleteNext(); },
         {{"primary", "design", "Game_Complete_Next"}}},
        {"LogGameFailedHome", [](RemoteValues& r) { r.LogGameFailedHome(); }, {{"primary", "design", "Game_Failed_Home"}}},
        {"LogGameFailedRestart", [](RemoteValues& r) { r.LogGameFailedRestart(); },
         {{"primary", "design", "Game_Failed_Restart"}}},
        {"LogGamePauseHome", [](RemoteValues& r) { r.LogGamePauseHome(); }, {{"primary", "design", "Game_Pause_Home"}}},
        {"LogGamePauseRestart", [](RemoteValues& r) { r.LogGamePauseRestart(); },
         {{"primary", "design", "Game_Pause_Restart"}}},
        {"LogGamePauseResume", [](RemoteValues& r) { r.LogGamePauseResume(); },
         {{"primary", "design", "Game_Pause_Resume"}}},
        {"LogSelectedLevel", [](RemoteValues& r) { r.LogSelectedLevel(12); }, {{"primary", "design", "Selected_Level_12"}}},
        {"LogSelectedMode", [](RemoteValues& r) { r.LogSelectedMode(-2); }, {{"primary", "design", "Selected_Mode_-2"}}},
        {"LogModeNSelectedLevel", [](RemoteValues& r) { r.LogModeNSelectedLevel(2, 7); },
         {{"primary", "design", "Mode2_Selected_Level_7"}}},
        {"LogSelectedEnviornment", [](RemoteValues& r) { r.LogSelectedEnviornment(4); },
         {{"primary", "design", "Selected_Env_4"}}},
        {"LogSelectedEnviornmentMode", [](RemoteValues& r) { r.LogSelectedEnviornmentMode(4, 1); },
         {{"primary", "design", "Selected_Env4_Mode1"}}},
        {"LogSelectedEnviornmentModeLevel", [](RemoteValues& r) { r.LogSelectedEnviornmentModeLevel(1, 4, 9); },
         {{"primary", "design", "Mode1_Env4_Selected_Level_9"}}},
        {"LogOpenFirst_FTUX", [](RemoteValues& r) { r.LogOpenFirst_FTUX(); }, {{"primary", "design", "Open_First_FTUX"}}},
        {"LogCustomFTUXEvent goes to the primary service only", [](RemoteValues& r) { r.LogCustomFTUXEvent("Tut_Step"); },
         {{"primary", "design", "Tut_Step"}}},
        {"LogLevelStart_FTUX", [](RemoteValues& r) { r.LogLevelStart_FTUX("Intro", 2); },
         {{"primary", "progression", "FTUX_Intro2", Progression("start")}}},
        {"LogLevelCompleteFailed_FTUX", [](RemoteValues& r) { r.LogLevelCompleteFailed_FTUX("Intro", 2, 10.9f); },
         {{"primary", "progression", "FTUX_Intro2", Progression("fail", {{"score", 10}})}}},
        {"LogLevelCompleteSuccessful_FTUX", [](RemoteValues& r) { r.LogLevelCompleteSuccessful_FTUX("Intro", 3, 5.0f); },
         {{"primary", "progression", "FTUX_Intro3", Progression("complete", {{"score", 5}})}}},
        {"LogLevelStart(l)", [](RemoteValues& r) { r.LogLevelStart(3); },
         {{"primary", "progression", "Start_Level_3", Progression("start")}}},
        {"LogLevelStart(m, l)", [](RemoteValues& r) { r.LogLevelStart(2, 3); },
         {{"primary", "progression", "Mode2_Start_Level_3", Progression("start")}}},
        {"LogLevelStart(m, e, l)", [](RemoteValues& r) { r.LogLevelStart(2, 5, 3); },
         {{"primary", "progression", "Mode2_Env5_Start_Level_3", Progression("start")}}},
        {"LogLevelCompleteFailed(l, s)", [](RemoteValues& r) { r.LogLevelCompleteFailed(3, 99.9f); },
         {{"primary", "progression", "Failed_Level_3", Progression("fail", {{"score", 99}})}}},
        {"LogLevelCompleteFailed(m, l, s)", [](RemoteValues& r) { r.LogLevelCompleteFailed(1, 3, -0.5f); },
         {{"primary", "progression", "Mode1_Failed_Level_3", Progression("fail", {{"score", 0}})}}},
        {"LogLevelCompleteFailed(m, e, l, s)", [](RemoteValues& r) { r.LogLevelCompleteFailed(1, 2, 3, -7.8f); },
         {{"primary", "progression", "Mode1_Env2_Failed_Level_3", Progression("fail", {{"score", -7}})}}},
        {"LogLevelCompleteSuccessful(l, s)", [](RemoteValues& r) { r.LogLevelCompleteSuccessful(4, 1e12f); },
         {{"primary", "progression", "Complete_Level_4", Progression("complete", {{"score", 2147483647}})}}},
        {"LogLevelCompleteSuccessful(m, l, s)", [](RemoteValues& r) { r.LogLevelCompleteSuccessful(1, 4, 12.0f); },
         {{"primary", "progression", "Mode1_Complete_Level_4", Progression("complete", {{"score", 12}})}}},
        {"LogLevelCompleteSuccessful(m, e, l, s)", [](RemoteValues& r) { r.LogLevelCompleteSuccessful(1, 6, 4, 12.0f); },
         {{"primary", "progression", "Mode1_Env6_Complete_Level_4", Progression("complete", {{"score", 12}})}}},
        {"LogTaskStart", [](RemoteValues& r) { r.LogTaskStart("Dress"); },
         {{"primary", "progression", "Dress", Progression("start")}}},
        {"LogTaskFailed", [](RemoteValues& r) { r.LogTaskFailed("Dress", 2.5f); },
         {{"primary", "progression", "Dress", Progression("fail", {{"progression02", "2.5"}})}}},
        {"LogTaskSuccessful", [](RemoteValues& r) { r.LogTaskSuccessful("Dress", 100.0f); },
         {{"primary", "progression", "Dress", Progression("complete", {{"progression02", "100"}})}}},
        {"LogCustomProgression", [](RemoteValues& r) { r.LogCustomProgression(sdk::ProgressionStatus::Complete, "City", 4); },
         {{"primary", "progression", "City4", Progression("complete")}}},
        {"LogResourceEvent add", [](RemoteValues& r) { r.LogResourceEvent(true, 25.0f, "Wheel"); },
         {{"primary", "resource", "Wheel", {{"flow", "source"}, {"currency", "Coins"}, {"amount", 25.0}, {"itemId", ""}}}}},
        {"LogResourceEvent spend", [](RemoteValues& r) { r.LogResourceEvent(false, 2.5f, "Skin"); },
         {{"primary", "resource", "Skin", {{"flow", "sink"}, {"currency", "Coins"}, {"amount", 2.5}}}}},
        {"LogRewardEvent", [](RemoteValues& r) { r.LogRewardEvent(50.0f, "Gems"); },
         {{"primary", "resource", "Gems", {{"flow", "sink"}, {"currency", "VirtualCurrency"}, {"amount", 50.0}, {"itemId", ""}}}}},
        {"LogShopPurchaseEvent", [](RemoteValues& r) { r.LogShopPurchaseEvent(300, "crown_2", "Golden Crown"); },
         {{"primary", "business", "Shop Purchase",
           {{"currency", "Virtual Currency"}, {"amount", 300}, {"itemId", "crown_2"}, {"cartType", "Golden Crown"}}}}},
    };
    for (const Operation& op : operations) {
        // Names the table row in a failure, since all rows fail at the same source line.
        SCOPED_TRACE(op.what);
        // Without this the records of earlier rows would add up and the exact count in ExpectSent
        // would fail from the second row on.
        AnalyticsRecorder::Clear();
        op.call(*remote);
        // Because the count is exact, this also proves where an event does not go:
        // LogCustomFTUXEvent must leave one primary record, so an added secondary one would fail.
        ExpectSent(op.sent);
    }
}

// The score is sent as text, so its format is part of the data: a different float formatter would
// change the recorded values even for equal scores.
TEST_F(RemoteValuesAnalyticsTest, TaskScoresAreWrittenInTheGeneralNumberFormat) {
    // Shows where plain digits give way to an exponent: 0.0001 stays plain and 0.00001 becomes
    // 1E-05; 123456790 stays plain and 1e9 becomes 1E+09. The exponent has a sign and at least two
    // digits. 123456789 is not exact as a float: it is stored as 123456792, and the shortest
    // digits that identify it, 12345679, are padded with a zero.
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"},       {100.0f, "100"},      {100000.0f, "100000"}, {0.1f, "0.1"},
        {-3.0f, "-3"},       {0.0001f, "0.0001"},  {0.00001f, "1E-05"},   {123456789.0f, "123456790"},
        {1e9f, "1E+09"},     {1.5e10f, "1.5E+10"}, {0.0f, "0"},
    };
    for (const auto& [score, text] : cases) {
        AnalyticsRecorder::Clear();
        remote->LogTaskSuccessful("T", score);
        auto records = AnalyticsRecorder::Records();
        // Fatal, because the next line reads the first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].fields["progression02"], text) << score;
    }
}

}  // namespace
