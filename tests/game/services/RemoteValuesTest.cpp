/*
 * Follows RemoteValues from creation through its fetches to the values it holds and the ad
 * controllers it switches on. A test sets the config source or cache file, builds the services
 * object, lets the fetches finish and compares the whole field set at once. Three outcomes are
 * kept apart: defaults, a cached result that applies no values, and a server answer. The source or
 * cache has to be in place before the object is built, because creation already starts a fetch.
 */
#include "game/services/RemoteValues.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/placements/AdNetworkController.h"
#include "game/placements/MediationController.h"
#include "game/sdk/SdkTest.h"
#include "sdk/mediation/MediationSdk.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// Global because the controllers that write to it know nothing of the fixture. It outlives a test,
// so SetUp clears it.
std::vector<std::string> enableOrder;

// The real controllers with their SDK start-up left out: these tests only see them switched on.
struct QuietNetwork : AdNetworkController {
    void Awake() override {}
    // Logs each switch-on, so the list shows both the order and whether a controller was enabled
    // twice.
    void OnEnable() override { enableOrder.push_back("network"); }
    void Start() override {}
    void OnDestroy() override {}
};
struct QuietMediation : MediationController {
    void Awake() override {}
    void OnEnable() override { enableOrder.push_back("mediation"); }
    void Start() override {}
    void OnDestroy() override {}
};

/// Every remote field, for comparing whole states.
struct Fields {
    // Fields values are written as positional lists, so the order here, in Read and in the
    // expected values must stay the same. Swapping two bools would still compile.
    bool banner, medium, inter, rewarded, c1, c2, c3, c4, c5, c6, appOpen;
    int minF, maxF;
    float adTimer;
    // Compares AdTimer exactly, which works because the values used, such as 30.5 and 45, have
    // exact float forms.
    bool operator==(const Fields&) const = default;
};
Fields Read(const RemoteValues& r) {
    return {r.isShowingBanner, r.isShowingMediumBanner, r.isShowingInter, r.isShowingRewarded, r.firstCheck,
            r.secondCheck, r.thirdCheck, r.fourthCheck, r.fifthCheck, r.sixthCheck, r.isShowingAppOpen,
            r.minFrequency, r.maxFrequency, r.AdTimer};
}
// Lets the test framework print both states when a comparison fails. It sits in the same namespace
// as Fields so that argument lookup finds it.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.banner << f.medium << f.inter << f.rewarded << " checks " << f.c1 << f.c2 << f.c3 << f.c4 << f.c5
               << f.c6 << " appOpen " << f.appOpen << " freq " << f.minF << "/" << f.maxF << " timer " << f.adTimer;
}
// The state before any result has been applied. Tests also use it to prove that a result changed
// nothing.
const Fields kConstructed{false, false, false, false, false, false, false, false, false, false, false, 0, 0, 0.0f};

class SdkThreadRemoteValuesTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        enableOrder.clear();
        // The mediation SDK keeps static state, including the count of hide calls, so it is reset
        // on both sides of a test.
        sdk::mediation::MediationSdk::ResetForTesting();
    }
    void TearDown() override {
        sdk::mediation::MediationSdk::ResetForTesting();
        SdkTest::TearDown();
    }

    /// The services object as a scene holds it: the hub and the two controllers, switched off.
    RemoteValues* MakeServices(const std::string& name = "Services") {
        GameObject* root = Runtime::ActiveScene()->CreateObject(name);
        network = Runtime::ActiveScene()->CreateObject("Network", root)->AddComponent<QuietNetwork>();
        mediation = Runtime::ActiveScene()->CreateObject("Mediation", root)->AddComponent<QuietMediation>();
        // Disabled after being added, because adding a component may already have enabled it. The
        // list is cleared below to drop such entries.
        network->SetEnabled(false);
        mediation->SetEnabled(false);
        enableOrder.clear();
        // Keeps RemoteValues dormant while its two controller fields are filled in. Adding it to
        // an active object would start it before they are set.
        root->SetActive(false);
        auto* remote = root->AddComponent<RemoteValues>();
        remote->AdNetworkManager = network;
        remote->MediationManager = mediation;
        // Wakes RemoteValues and with it the first fetch. The controllers stay off, since their
        // own enabled flags are still false.
        root->SetActive(true);
        return remote;
    }

    // Set by the latest MakeServices call; after a Runtime::Reset they must not be used until it
    // has run again.
    QuietNetwork* network = nullptr;
    QuietMediation* mediation = nullptr;
};

// Every value differs from what an absent key would give (true for the isShowing keys, false for
// the checks, 1, 1 and 45), so a key that was not applied shows up.
const char* kAllKeys = R"({"isShowingBanner": false, "isShowingMediumBanner": false, "isShowingInter": false,
    "isShowingRewarded": false, "firstCheck": true, "secondCheck": true, "thirdCheck": true, "fourthCheck": true,
    "fifthCheck": true, "sixthCheck": true, "isShowingAppOpen": false, "minFrequency": 3, "maxFrequency": 9,
    "AdTimer": 30.5})";
const Fields kAllKeysFields{false, false, false, false, true, true, true, true, true, true, false, 3, 9, 30.5f};

TEST_F(SdkThreadRemoteValuesTest, FirstStartWithoutConnectionOrCacheAppliesTheDefaultsAndSwitchesTheAdsOn) {
    RemoteValues* remote = MakeServices();
    EXPECT_EQ(RemoteValues::Instance(), remote);
    EXPECT_EQ(sdk::RemoteConfigService::fetchCount(), 1) << "the fetch starts at creation";
    EXPECT_EQ(Read(*remote), kConstructed);

    FinishFetches();
    // A default result leaves AdTimer at 0, whereas a server answer without that key sets it to
    // 45.
    EXPECT_EQ(Read(*remote), (Fields{true, true, true, true, false, false, false, false, false, false, true, 1, 1, 0.0f}))
        << "AdTimer keeps its value";
    EXPECT_TRUE(network->enabled());
    EXPECT_TRUE(mediation->enabled());
    EXPECT_EQ(enableOrder, (std::vector<std::string>{"network", "mediation"}));

    // A second default result changes nothing more: the controllers are on already.
    remote->FetchRemoteConfiguration();
    FinishFetches();
    EXPECT_EQ(enableOrder.size(), 2u);
}

TEST_F(SdkThreadRemoteValuesTest, ACachedOrRemoteResultSwitchesTheAdsOnAsADefaultOneDoes) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // MakeServices starts the fetch.
    std::ofstream(CachePath()) << kAllKeys;
    RemoteValues* remote = MakeServices();
    FinishFetches();
    EXPECT_EQ(Read(*remote), kConstructed) << "a cached result applies no values";
    EXPECT_EQ(enableOrder, (std::vector<std::string>{"network", "mediation"}));

    // A working server from the first start: its values apply, then both controllers start.
    sdk::RemoteConfigService::ResetForTesting();
    // Destroys the objects of the first half, so remote, network and mediation are stale until
    // MakeServices sets them again.
    Runtime::Reset();
    enableOrder.clear();
    // Removes the cache so that the values checked below can come from the server file alone.
    std::filesystem::remove(CachePath());
    sdk::RemoteConfigService::SetSource(WriteFile("remote.json", kAllKeys));
    remote = MakeServices();
    FinishFetches();
    EXPECT_EQ(Read(*remote), kAllKeysFields);
    EXPECT_TRUE(network->enabled());
    EXPECT_TRUE(mediation->enabled());
    EXPECT_EQ(enableOrder, (std::vector<std::string>{"network", "mediation"}));
}

TEST_F(SdkThreadRemoteValuesTest, KeysTheServerDoesNotCarryTakeTheirAbsentKeyValues) {
    struct Case {
        const char* document;
        Fields expected;
    };
    // Absent keys are reset, not kept: minFrequency is 4 in the second case and back to 1 in the
    // third. Types are not converted either: 2.5 does not become 2, and 0 does not become false,
    // so both keys take their absent values.
    const Case cases[] = {
        {"{}", {true, true, true, true, false, false, false, false, false, false, true, 1, 1, 45.0f}},
        {R"({"isShowingBanner": false, "minFrequency": 4, "firstCheck": true})",
         {false, true, true, true, true, false, false, false, false, false, true, 4, 1, 45.0f}},
        {R"({"AdTimer": 10, "maxFrequency": 2, "isShowingAppOpen": false})",
         {true, true, true, true, false, false, false, false, false, false, false, 1, 2, 10.0f}},
        // A key of the wrong type reads as absent; the other keys of the answer still apply.
        {R"({"AdTimer": "soon", "minFrequency": 2.5, "isShowingInter": 0})",
         {true, true, true, true, false, false, false, false, false, false, true, 1, 1, 45.0f}},
        {R"({"isShowingBanner": "false", "AdTimer": [1], "isShowingAppOpen": null, "firstCheck": {"on": true},
             "minFrequency": 7, "isShowingRewarded": false})",
         {true, true, true, false, false, false, false, false, false, false, true, 7, 1, 45.0f}},
    };
    // Created once with no source set, so the cases run on the same object and each has to replace
    // the state left by the one before.
    RemoteValues* remote = MakeServices();
    FinishFetches();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        sdk::RemoteConfigService::SetSource(WriteFile("remote.json", c.document));
        remote->FetchRemoteConfiguration();
        FinishFetches();
        EXPECT_EQ(Read(*remote), c.expected);
    }
}

TEST_F(SdkThreadRemoteValuesTest, AMalformedOrOversizedAnswerIsNeverAppliedInPart) {
    sdk::RemoteConfigService::SetSource(WriteFile("remote.json", kAllKeys));
    RemoteValues* remote = MakeServices();
    FinishFetches();
    ASSERT_EQ(Read(*remote), kAllKeysFields);

    // The first answer lacks its closing brace; the second is well-formed but carries 71680 filler
    // characters. Both begin with values unlike the current ones (true and 7), so applying even a
    // part would be noticed.
    const std::string bad[] = {
        R"({"isShowingBanner": true, "minFrequency": 7, "AdTimer": 1)",
        R"({"isShowingBanner": true, "minFrequency": 7, "pad": ")" + std::string(70 * 1024, 'x') + "\"}",
    };
    for (const std::string& document : bad) {
        sdk::RemoteConfigService::SetSource(WriteFile("remote.json", document));
        remote->FetchRemoteConfiguration();
        FinishFetches();
        EXPECT_EQ(Read(*remote), kAllKeysFields) << "the answer counts as none: the cache comes back, which applies nothing";
    }
}

TEST_F(SdkThreadRemoteValuesTest, ALaterRemoteValuesRemovesItselfAndStartsNoFetch) {
    sdk::RemoteConfigService::SetSource(WriteFile("remote.json", kAllKeys));
    RemoteValues* first = MakeServices();
    FinishFetches();
    ASSERT_EQ(Read(*first), kAllKeysFields);
    EXPECT_EQ(first->gameObject()->scene(), &Runtime::PersistentScene()) << "it survives scene loads";

    // An empty answer would turn the banners on and set AdTimer to 45, so a fetch by the second
    // object would show in the first one's values.
    sdk::RemoteConfigService::SetSource(WriteFile("other.json", "{}"));
    GameObject* second = Runtime::ActiveScene()->CreateObject("Services (again)");
    second->AddComponent<RemoteValues>();
    FinishFetches();
    EXPECT_EQ(Runtime::Find("Services (again)"), nullptr);
    EXPECT_EQ(sdk::RemoteConfigService::fetchCount(), 1);
    EXPECT_EQ(RemoteValues::Instance(), first);
    EXPECT_EQ(Read(*first), kAllKeysFields);
    // One subscriber means the removed object left no handler behind that a later fetch could
    // call.
    EXPECT_EQ(sdk::RemoteConfigService::FetchCompleted.SubscriberCount(), 1u);
}

TEST_F(SdkThreadRemoteValuesTest, AnInactiveRemoteValuesFetchesNothing) {
    RemoteValues* remote = MakeServices();
    FinishFetches();
    remote->gameObject()->SetActive(false);
    remote->FetchRemoteConfiguration();
    // The count of 1 is the fetch made at creation; the request on the inactive object added none.
    EXPECT_EQ(sdk::RemoteConfigService::fetchCount(), 1);
}

TEST_F(SdkThreadRemoteValuesTest, HideBannerReachesTheMediationBannerUntilItFellBackToTheNetwork) {
    RemoteValues* remote = MakeServices();
    FinishFetches();
    remote->HideBanner();
    EXPECT_EQ(sdk::mediation::MediationSdk::HideBannerCalls(), 1);
    // Set by hand here to take the fallback path. The call count is a running total, so staying at
    // 1 means the second hide did not reach the mediation SDK.
    remote->isShowingNetworkBanner = true;  // what the mediation controller sets when its banner fails
    remote->HideBanner();
    EXPECT_EQ(sdk::mediation::MediationSdk::HideBannerCalls(), 1);
}

TEST_F(SdkThreadRemoteValuesTest, ItsFirstFrameStartsThePrimaryAndSecondaryServices) {
    MakeServices();
    EXPECT_EQ(sdk::PrimaryAnalytics::state(), sdk::PrimaryAnalytics::State::NotStarted);
    EXPECT_EQ(sdk::SecondaryAnalytics::state(), sdk::SecondaryAnalytics::State::NotStarted);
    FinishFetches();
    // Checks just that start-up has begun, since the exact state at this point is left open. One
    // more frame brings the primary service to Ready.
    EXPECT_NE(sdk::PrimaryAnalytics::state(), sdk::PrimaryAnalytics::State::NotStarted);
    EXPECT_NE(sdk::SecondaryAnalytics::state(), sdk::SecondaryAnalytics::State::NotStarted);
    Step(1);
    EXPECT_EQ(sdk::PrimaryAnalytics::state(), sdk::PrimaryAnalytics::State::Ready);
}

}  // namespace
