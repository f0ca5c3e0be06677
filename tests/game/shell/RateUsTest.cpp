/*
 * Drives the star-rating screen through a headless platform and checks what a visit leaves behind:
 * the stored number, the URLs opened and the filled stars that are active. A test opens a screen
 * generated as JSON, taps stars with setRating, which takes a zero-based index, and confirms with
 * submitButton, which stores that index plus one. The fixture holds the platform and the latest
 * screen, so the helpers look at whichever screen Open built last. A test that needs an earlier
 * rating stores it before opening, because the stars are refreshed when the screen becomes active.
 */
#include "game/shell/rateUsHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessPlatform.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/state/PlayerPrefsManager.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

/// The rate-us screen: five star holders with their "onClick" tween, each holding its filled
/// star, off at first, and the submit button.
std::string RateScreen() {
    // Both strings grow in one loop so that entry i of rateStars names the filled star inside
    // holder i; for i = 1 that is "Rate/H1/On".
    std::string stars, refs;
    for (int i = 0; i < 5; ++i) {
        // The separator goes before each entry but the first, which keeps both JSON arrays free of
        // a trailing comma.
        if (i) stars += ",", refs += ",";
        stars += R"({"name": "H)" + std::to_string(i) + R"(", "components": [{"type": "TweenAnimation",
                   "animationType": "Scale", "from": 1.3, "to": 1, "duration": 0.3, "id": "onClick", "autoPlay": false}],
                   "children": [{"name": "On", "active": false}]})";
        refs += R"("Rate/H)" + std::to_string(i) + R"(/On")";
    }
    // The root starts inactive, so the SetActive(true) in Open is the opening that the handler
    // responds to.
    return R"({"name": "Rate", "active": false,
               "components": [{"type": "rateUsHandler", "submitBtn": "Rate/Submit", "rateStars": [)" + refs + R"(]}],
               "children": [)" + stars + R"(, {"name": "Submit", "components": [{"type": "RectTransform"},
                   {"type": "Image"}, {"type": "Button"}]}]})";
}

class RateUsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine gets the address of a fixture member, so TearDown has to clear it before the
        // fixture is destroyed.
        engine::Application::SetPlatform(&platform);
        // The expected store URL is these two values joined, prefix first.
        WriteContent("assets/StoreSettings.json",
                     R"({"type": "StoreSettings", "storePagePrefix": "https://store.example/details?id=",
                         "appIdentifier": "com.example.game"})");
    }
    void TearDown() override {
        engine::Application::SetPlatform(nullptr);
        EngineTest::TearDown();
    }
    /// Builds and opens the screen.
    rateUsHandler* Open() {
        std::string error;
        screen = engine::SceneLoader::InstantiateJson(engine::Json::parse(RateScreen()), nullptr, "rate", &error);
        EXPECT_NE(screen, nullptr) << error;
        screen->SetActive(true);
        return screen->GetComponent<rateUsHandler>();
    }
    /// Which filled stars show, first star first.
    std::vector<bool> Shown() const {
        // activeSelf reads the star's own flag, so the result does not depend on whether the
        // screen above it is active.
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) out.push_back(screen->FindChild("H" + std::to_string(i) + "/On")->activeSelf());
        return out;
    }
    bool SubmitEnabled() const { return screen->FindChild("Submit")->GetComponent<engine::Button>()->interactable(); }
    bool Popping(int i) const {
        return screen->FindChild("H" + std::to_string(i))->GetComponent<engine::TweenAnimation>()->IsPlaying();
    }

    headless::HeadlessPlatform platform;
    GameObject* screen = nullptr;
};

TEST_F(RateUsTest, OneToThreeStarsAreStoredAndOpenNothing) {
    rateUsHandler* rate = Open();
    rate->setRating(2);
    rate->submitButton();
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 3);
    EXPECT_TRUE(platform.openedUrls().empty());
}

TEST_F(RateUsTest, FourOrFiveStarsOpenTheStorePage) {
    // Both ratings run in one test, each on a new screen, so the platform must end up with two
    // identical URLs, one for each submit.
    for (int star : {3, 4}) {
        SCOPED_TRACE(star);
        rateUsHandler* rate = Open();
        rate->setRating(star);
        rate->submitButton();
        EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), star + 1);
    }
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>(2, "https://store.example/details?id=com.example.game"));
}

TEST_F(RateUsTest, SubmitIsDisabledAndStoresNothingUntilAStarIsChosen) {
    rateUsHandler* rate = Open();
    EXPECT_FALSE(SubmitEnabled());
    // Calling the handler directly bypasses the disabled button, which shows that the handler
    // itself refuses to store without a choice.
    rate->submitButton();
    EXPECT_EQ(PlayerPrefsManager::GetInt("rateUsPrefs"), 0);
    EXPECT_TRUE(platform.openedUrls().empty());
    // Index 0 is a real choice, the first star, so it must not be confused with "nothing chosen";
    // it is stored as 1.
    rate->setRating(0);
    EXPECT_TRUE(SubmitEnabled());
    rate->submitButton();
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 1);
}

TEST_F(RateUsTest, ReopenedTheShownRatingIsTheOneSubmitted) {
    PlayerPrefsManager::rateUsPrefs(4);
    rateUsHandler* rate = Open();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(SubmitEnabled());
    // No star is tapped here: the 4 stays stored only if opening also restored the choice behind
    // the shown stars.
    rate->submitButton();
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 4);

    // Stars tapped and left without a submit do not outlive the visit.
    rate->setRating(0);
    screen->SetActive(false);
    // Reactivating the same object reads the stored 4 again; had the tap survived, one star would
    // show and the submit would store 1.
    screen->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false}));
    rate->submitButton();
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 4);
}

TEST_F(RateUsTest, ATapShowsExactlyTheStarsUpToItAndPopsThem) {
    rateUsHandler* rate = Open();
    rate->setRating(4);
    EXPECT_EQ(Shown(), std::vector<bool>(5, true));
    // Going down from five stars to two also proves that the stars at indexes 2 to 4 are switched
    // off again.
    rate->setRating(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(Popping(0));
    EXPECT_TRUE(Popping(1));
    EXPECT_EQ(rate->getIndexNumber, 1);
    // An index past the last star shows them all and goes no further.
    rate->setRating(9);
    EXPECT_EQ(Shown(), std::vector<bool>(5, true));
}

TEST_F(RateUsTest, ReopeningShowsTheSubmittedNumberOfStars) {
    Open();
    EXPECT_EQ(Shown(), std::vector<bool>(5, false));
    PlayerPrefsManager::rateUsPrefs(2);
    // This builds a second screen and moves the fixture's pointer to it. A stored 2 lights and
    // pops indexes 0 and 1, so index 2 must stay still.
    Open();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(Popping(1));
    EXPECT_FALSE(Popping(2));
}

}  // namespace
