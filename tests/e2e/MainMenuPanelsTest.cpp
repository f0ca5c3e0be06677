// The real main menu and its panels (profile, wheel, rate-us), driven through pointer taps and
// typing in-process, with the ad stand-ins answering only when pumped.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/placements/AdNetworkController.h"
#include "game/placements/AdsTestSupport.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdsStandIn.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// The tests open the real main menu for a returning player, work its panels by tap, text and key,
// and check both what is shown and what is stored. OpenMenu comes after a test has set its prefs
// and ad configuration, because the menu is loaded with them. From then on time moves only through
// Round, which Tap, Type and Wait call, so panel animations, wheel spins and ads advance in step
// with the test. The path prefixes lead to the card of the profile, wheel and rate-us panels.
const std::string kProfile = "Canvas/Panels/CharSelection/Card/";
const std::string kWheel = "Canvas/Panels/Wheel/Card/";
const std::string kRate = "Canvas/Panels/RateUs/Card/";

class MainMenuPanelsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::ContentPaths::SetRoot(STYLEDUEL_CONTENT_ROOT);
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        engine::SceneLoader::InstallAsSceneFactory();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "GamePlayScene"});
        // A returning player: the privacy notice accepted, the tutorial over.
        PlayerPrefsManager::privacyOpener(3);
        PlayerPrefsManager::tutorialPrefs(5);
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Input::Reset();
        AdsTest::TearDown();
    }

    // The Persistent objects are created before the menu scene, and the second of waiting lets the
    // menu settle before the first tap.
    void OpenMenu() {
        ASSERT_NE(nullptr, engine::SceneLoader::Instantiate("Persistent"));
        ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
        Wait(1);
    }

    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    // This asks for the whole parent chain to be active, so an object inside a closed panel counts
    // as not shown.
    static bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        GameObject* o = Find(path);
        engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing label gives a text naming its path, so the comparison fails with a useful
        // message instead of reading through a null pointer.
        return label ? label->text() : "(no label at " + path + ")";
    }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = Find(path);
        T* component = o ? o->GetComponent<T>() : nullptr;
        // The failed check is recorded but does not stop the test, and null is still returned, so
        // callers assert on the result before using it.
        EXPECT_NE(nullptr, component) << path;
        return component;
    }

    static void Wait(float seconds) {
        // Sixty rounds count as one second, cut to whole rounds: Wait(1.5f) runs 90.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Round();
    }
    /// Presses and releases on the centre of the object, one pointer edge a frame.
    static void Tap(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(nullptr, target) << path;
        // A hidden target fails here, because its rectangle could still be worked out and the tap
        // would land on whatever lies there.
        ASSERT_TRUE(target->activeInHierarchy()) << path;
        auto rect = engine::ScreenRectOf(target);
        ASSERT_TRUE(rect) << path;
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointerButton(rect->center(), down);
            Round();
        }
        // One more round without a pointer edge follows the release, so a check after Tap sees the
        // menu a frame after the click.
        engine::Input::BeginFrame();
        Round();
    }
    static void Type(const std::string& text) {
        engine::Input::BeginFrame();
        engine::Input::FeedText(text);
        Round();
        engine::Input::BeginFrame();
    }
    static float MusicVolume() { return SoundsManager::instSound->bgAudio->volume(); }
};

TEST_F(MainMenuPanelsTest, TheProfileKeepsTheStoredNameUnlessANewOneIsTyped) {
    PlayerPrefsManager::playerName("Mia");
    OpenMenu();
    Tap("Canvas/Profile/AvatarButton");
    auto* field = Get<engine::InputField>(kProfile + "NameField");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(field->text(), "Mia");
    // The field tapped, then a skin: the edit ends untouched.
    Tap(kProfile + "NameField");
    Tap(kProfile + "Skins/Skin1");
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), "Mia");
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 1);
    EXPECT_EQ(TextOf("Canvas/Profile/NamePlate/Name"), "Mia");

    // Emptied and closed: the name stays.
    Tap(kProfile + "NameField");
    // Three backspaces empty the field, as "Mia" has three letters.
    for (int i = 0; i < 3; ++i) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Backspace);
        Round();
    }
    Tap(kProfile + "CloseButton");
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), "Mia");

    // A new name, padded and with an emoji: the emoji is refused with a notice, the rest trimmed.
    Tap("Canvas/Profile/AvatarButton");
    Tap(kProfile + "NameField");
    // The emptied name was not stored, so the field holds "Mia" again and needs three more
    // backspaces.
    for (int i = 0; i < 3; ++i) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::Backspace);
        Round();
    }
    // The kept character takes three bytes in UTF-8 and the refused emoji four, so a multi-byte
    // character is not refused as such. Only the outer spaces go; the one inside the name stays.
    Type("  Yuki \xE9\x9B\xAA\xF0\x9F\x98\x80 ");  // "  Yuki 雪😀 "
    EXPECT_TRUE(Shown(kProfile + "NameNotice"));
    engine::Input::BeginFrame();
    // Enter ends the edit, and only then are the stored name and the name plate compared.
    engine::Input::FeedKey(engine::Key::Enter);
    Round();
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), "Yuki \xE9\x9B\xAA");
    EXPECT_EQ(TextOf("Canvas/Profile/NamePlate/Name"), "Yuki \xE9\x9B\xAA");
}

TEST_F(MainMenuPanelsTest, EveryNaturalSkinToneIsChosenWithOneTap) {
    OpenMenu();
    Tap("Canvas/Profile/AvatarButton");
    // Skins 2 and 3 are missing here because they start locked; the next test covers them.
    for (int skin : {0, 1, 4, 5}) {
        const std::string path = kProfile + "Skins/Skin" + std::to_string(skin);
        EXPECT_FALSE(Shown(path + "/Lock")) << path;
        Tap(path);
        EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), skin) << path;
        EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock" + std::to_string(skin)), 0) << path;
    }
}

TEST_F(MainMenuPanelsTest, ALockedSkinSaysHowToUnlockAndARewardedAdFreesItForGood) {
    sdk::ads::AdsConfig config;
    // The ad overlay lasts one second, so the Wait(1.5f) after the tap outlives it.
    config.overlaySeconds = 1;
    sdk::ads::AdsStandIn::Configure(std::move(config));
    sdk::ads::AdsStandIn::Configure("", true);
    OpenMenu();
    Tap("Canvas/Profile/AvatarButton");
    EXPECT_TRUE(Shown(kProfile + "Skins/Skin2/Lock"));
    EXPECT_EQ(TextOf(kProfile + "Skins/Skin2/Lock/Offer"), "Watch ad");
    EXPECT_FALSE(Shown(kProfile + "Skins/Skin1/Lock"));
    ASSERT_NE(nullptr, AdNetworkController::Instance());
    // The video loads on the SDK's thread: wait for it rather than for a fixed number of frames.
    ASSERT_TRUE(RunUntil([] { return AdNetworkController::Instance()->IsRewardedAdReady(); }, 5.0));

    Tap(kProfile + "Skins/Skin2");
    ASSERT_NE(nullptr, sdk::ads::AdOverlay::Current());
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock2"), 1) << "nothing is free before the ad is watched";
    Wait(1.5f);
    EXPECT_EQ(nullptr, sdk::ads::AdOverlay::Current());
    // The stored lock goes from 1, locked, to 2, freed by an ad. Skins that never had a lock read
    // 0, as the test above checks.
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock2"), 2);
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 2);
    EXPECT_FALSE(Shown(kProfile + "Skins/Skin2/Lock"));
    EXPECT_TRUE(Shown(kProfile + "Skins/Skin3/Lock"));

    // It stays free on the next visit; the other locked skin says when no video is loaded.
    Tap(kProfile + "CloseButton");
    Tap("Canvas/Profile/AvatarButton");
    EXPECT_FALSE(Shown(kProfile + "Skins/Skin2/Lock"));
    // Dropping the loaded ad makes the next tap find none, whatever the loading thread has
    // delivered by now.
    AdNetworkController::Instance()->rewardedAd.reset();
    Tap(kProfile + "Skins/Skin3");
    EXPECT_EQ(nullptr, sdk::ads::AdOverlay::Current());
    EXPECT_EQ(TextOf(kProfile + "Skins/Skin3/Lock/Offer"), "No video now");
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock3"), 1);
}

TEST_F(MainMenuPanelsTest, TheWheelLowersTheMusicOnlyWhileASpinAndItsRewardRun) {
    OpenMenu();
    // The starting volume is read rather than assumed, so the visits without a spin are compared
    // with what the menu really plays at.
    const float normal = MusicVolume();
    // Visits without a spin leave the music as it is.
    for (int visit = 0; visit < 3; ++visit) {
        Tap("Canvas/BottomBar/WheelButton");
        Wait(0.5f);
        Tap(kWheel + "CloseButton");
        Wait(0.5f);
        EXPECT_FLOAT_EQ(MusicVolume(), normal) << visit;
    }
    Tap("Canvas/BottomBar/WheelButton");
    Wait(0.5f);
    Tap(kWheel + "SpinButton");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.05f);
    Wait(4.5f);  // the spin and its 1 s pause
    EXPECT_FLOAT_EQ(MusicVolume(), 0.05f) << "the reward display is still running";
    // Six seconds after the spin the reward display is over, and the volume is back without a tap
    // on Claim.
    Wait(1.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
    Tap(kWheel + "ClaimGroup/ClaimButton");
    Tap(kWheel + "CloseButton");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
}

TEST_F(MainMenuPanelsTest, TheWheelClosedOnItsRewardBringsTheMusicBack) {
    OpenMenu();
    Tap("Canvas/BottomBar/WheelButton");
    Wait(0.5f);
    Tap(kWheel + "SpinButton");
    // The other wheel test shows the music still low 4.5 s after the spin, so at 4.3 s only the
    // tap on Claim can account for the rise checked below.
    Wait(4.3f);  // stopped; the reward display has just begun
    ASSERT_FLOAT_EQ(MusicVolume(), 0.05f);
    Tap(kWheel + "ClaimGroup/ClaimButton");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
}

TEST_F(MainMenuPanelsTest, RateUsSubmitsWhatItShows) {
    OpenMenu();
    Tap("Canvas/BottomBar/RateButton");
    auto* submit = Get<engine::Button>(kRate + "SubmitButton");
    ASSERT_NE(nullptr, submit);
    EXPECT_FALSE(submit->interactable());
    Tap(kRate + "SubmitButton");
    // The tap on the disabled button must store nothing, so the rating still reads 0.
    EXPECT_EQ(PlayerPrefsManager::GetInt("rateUsPrefs"), 0);
    EXPECT_TRUE(Shown("Canvas/Panels/RateUs")) << "a disabled Submit does not close the screen";

    // The stars are numbered from 0, so Star3 is the fourth one and the stored rating is 4.
    Tap(kRate + "Stars/Star3");
    Tap(kRate + "SubmitButton");
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 4);

    // Reopened on four stars, Submit stores four again.
    Tap("Canvas/BottomBar/RateButton");
    EXPECT_TRUE(Shown(kRate + "Stars/Star3/On"));
    // Star4 is the fifth star; together with the lit Star3 this shows that the panel reopened on
    // exactly the stored rating.
    EXPECT_FALSE(Shown(kRate + "Stars/Star4/On"));
    Tap(kRate + "SubmitButton");
    EXPECT_EQ(PlayerPrefsManager::rateUsPrefs(), 4);
}

}  // namespace
