/*
 * Builds the settings screen from JSON, flips its toggles and checks what reaches the preference
 * store, the sound manager and the haptics log. A toggle change runs its wired settingsHandler
 * method, which stores an inverted number: 0 for on, 1 for off. Opening the screen runs the other
 * way, from stored values to toggles. The store, the audio recorder and the haptics log are
 * global, so the fixture clears the recorder and the haptics around each test. The screen starts
 * inactive, so a test can prepare preferences before activating it.
 */
#include "game/services/settingsHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Sound.h"
#include "game/services/PlayHaptic.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "sdk/haptics/Haptics.h"
#include "support/EngineTest.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Runtime;

namespace {

// The samples cover one second (1000 at 1000 Hz), while durationSeconds declares 600, far more
// than the steps any test here runs.
engine::AudioClip SilentClip(const std::string& path) {
    auto sound = std::make_shared<engine::Sound>();
    sound->path = path;
    sound->sampleRate = 1000;
    sound->channels = 1;
    sound->samples.assign(1000, 0);
    sound->durationSeconds = 600;
    return engine::AudioClip(path, sound);
}

// The settings screen as its layout wires it: each toggle's value goes to its operation.
const char* kSettingsScreen = R"({
  "name": "Settings", "active": false,
  "components": [{"type": "settingsHandler", "soundBtn": "Settings/Sound", "musicBtn": "Settings/Music",
                  "vibrateBtn": "Settings/Vibrate"}],
  "children": [
    {"name": "Sound", "components": [{"type": "Toggle", "onValueChanged": [
        {"target": "Settings", "component": "settingsHandler", "method": "enableSound", "arg": "$value"}]}]},
    {"name": "Music", "components": [{"type": "Toggle", "onValueChanged": [
        {"target": "Settings", "component": "settingsHandler", "method": "enableMusic", "arg": "$value"}]}]},
    {"name": "Vibrate", "components": [{"type": "Toggle", "onValueChanged": [
        {"target": "Settings", "component": "settingsHandler", "method": "enableVibrate", "arg": "$value"}]}]}
  ]
})";

class SettingsHandlerTest : public EngineTest {
protected:
    // The base set-up must come first, as it prepares the engine the screen is built in. With no
    // mixer installed, playback lands in the recorder that the tests read.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::SetMixer(nullptr);
        engine::Audio::Recorder().Clear();
        Haptics::Clear();
        std::string error;
        screen = engine::SceneLoader::InstantiateJson(engine::Json::parse(kSettingsScreen), nullptr, "settings", &error);
        ASSERT_NE(screen, nullptr) << error;
        handler = screen->GetComponent<settingsHandler>();
    }
    // The recorder and haptics are cleared after the base teardown, so whatever that teardown adds
    // to them is dropped too.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Audio::Recorder().Clear();
        Haptics::Clear();
    }

    // The lookup result is used unchecked, so name must be one of the screen's children: Sound,
    // Music or Vibrate.
    engine::Toggle* ToggleAt(const char* name) { return screen->FindChild(name)->GetComponent<engine::Toggle>(); }
    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

    GameObject* screen = nullptr;
    settingsHandler* handler = nullptr;
};

TEST_F(SettingsHandlerTest, OpeningWithEverythingOnChangesNoToggleAndStoresNothing) {
    screen->SetActive(true);
    EXPECT_TRUE(ToggleAt("Sound")->isOn());
    EXPECT_TRUE(ToggleAt("Music")->isOn());
    EXPECT_TRUE(ToggleAt("Vibrate")->isOn());
    // A toggle that changed with notification would have run its handler and written a key, so an
    // empty store also shows that no handler ran. Missing keys count as on.
    EXPECT_TRUE(Store().Keys().empty());
    EXPECT_TRUE(Haptics::Requests().empty());
}

TEST_F(SettingsHandlerTest, OpeningSwitchesOffEachToggleWhoseValueIsOneUnderItsOwnKey) {
    struct Case {
        const char* key;
        const char* toggle;
    };
    // soundBtn belongs to SoundPref and musicBtn to MusicPref, names notwithstanding.
    for (Case c : {Case{"SoundPref", "Sound"}, Case{"MusicPref", "Music"}, Case{"VibratePref", "Vibrate"}}) {
        SCOPED_TRACE(c.key);
        // Opening must be a real change from inactive to active in each round, because that is
        // when the stored values are applied.
        screen->SetActive(false);
        // The notifying setter would run the wired handlers, which write preferences and, when
        // Vibrate goes from off to on, request a haptic that the last check would find.
        for (const char* name : {"Sound", "Music", "Vibrate"}) ToggleAt(name)->SetIsOnWithoutNotify(true);
        for (const char* key : {"SoundPref", "MusicPref", "VibratePref"}) Store().SetInt(key, 0);
        // All three keys were just set to 0, so exactly one key holds 1, whatever the previous
        // round left behind.
        Store().SetInt(c.key, 1);
        screen->SetActive(true);
        // In the MusicPref round this expects Sound on, Music off and Vibrate on.
        for (const char* name : {"Sound", "Music", "Vibrate"})
            EXPECT_EQ(ToggleAt(name)->isOn(), std::string(name) != c.toggle) << name;
        EXPECT_EQ(Store().GetInt(c.key), 1) << "the toggle's handler stores the same value again";
    }
    // The haptics log is not cleared between rounds, so this covers all three openings, including
    // the one that switches Vibrate off.
    EXPECT_TRUE(Haptics::Requests().empty());
}

TEST_F(SettingsHandlerTest, TheMusicToggleWritesMusicPrefOnlyAndALoopedEffectGoesOn) {
    screen->SetActive(true);
    GameObject* root = Runtime::ActiveScene()->CreateObject("SoundsManager");
    auto* sounds = root->AddComponent<SoundsManager>();
    sounds->matchSound = SilentClip("Sounds/matchingSound");
    sounds->clickSound = SilentClip("Sounds/click");
    // The loop has to start before the toggle goes off, since effect requests are dropped while
    // MusicPref is 1.
    sounds->PlayTheSound(soundType::matchingSound, true);

    // This setter notifies: false travels as $value to enableMusic, which stores 1.
    ToggleAt("Music")->isOn(false);
    EXPECT_EQ(PlayerPrefsManager::MusicPref(), 1);
    EXPECT_FALSE(Store().HasKey("SoundPref"));
    EXPECT_EQ(engine::Audio::Recorder().PlayingPaths(), (std::vector<std::string>{"Sounds/matchingSound"}));
    // The count already includes the loop, so the checks below compare against it instead of
    // against zero.
    size_t plays = engine::Audio::Recorder().Plays().size();
    sounds->PlayTheSound(soundType::click, false);
    EXPECT_EQ(engine::Audio::Recorder().Plays().size(), plays);

    ToggleAt("Music")->isOn(true);
    EXPECT_EQ(PlayerPrefsManager::MusicPref(), 0);
    sounds->PlayTheSound(soundType::click, false);
    EXPECT_EQ(engine::Audio::Recorder().Plays().size(), plays + 1);
}

TEST_F(SettingsHandlerTest, TheSoundToggleStopsTheMusicAtOnceAndRestartsItFromTheTop) {
    screen->SetActive(true);
    GameObject* root = Runtime::ActiveScene()->CreateObject("SoundsManager");
    // The root stays inactive until its fields are set, so the manager first becomes active with
    // its music source and clip in place.
    root->SetActive(false);
    auto* music = Runtime::ActiveScene()->CreateObject("Music", root)->AddComponent<AudioSource>();
    // Without this the source could start by itself, and the check after GamePlaySoundPlay would
    // prove nothing.
    music->playOnAwake(false);
    auto* sounds = root->AddComponent<SoundsManager>();
    sounds->bgAudio = music;
    sounds->GamePlaySound = SilentClip("Sounds/musicGameplay");
    root->SetActive(true);
    sounds->GamePlaySoundPlay();
    ASSERT_TRUE(music->isPlaying());

    ToggleAt("Sound")->isOn(false);
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 1);
    EXPECT_FALSE(music->isPlaying());

    size_t plays = engine::Audio::Recorder().Plays().size();
    ToggleAt("Sound")->isOn(true);
    EXPECT_EQ(PlayerPrefsManager::SoundPref(), 0);
    EXPECT_TRUE(music->isPlaying());
    // One more recorded play means the music was started anew, not resumed. The assertion also
    // guarantees that back() below has an element.
    ASSERT_EQ(engine::Audio::Recorder().Plays().size(), plays + 1);
    EXPECT_EQ(engine::Audio::Recorder().Plays().back().path, "Sounds/musicGameplay");
}

TEST_F(SettingsHandlerTest, SwitchingVibrationOnConfirmsWithOneHeavyHapticAndOffWithNone) {
    screen->SetActive(true);
    ToggleAt("Vibrate")->isOn(false);
    EXPECT_EQ(PlayerPrefsManager::VibratePref(), 1);
    EXPECT_TRUE(Haptics::Requests().empty());

    ToggleAt("Vibrate")->isOn(true);
    EXPECT_EQ(PlayerPrefsManager::VibratePref(), 0);
    // The log was empty after switching off, so the single entry comes from switching on.
    EXPECT_EQ(Haptics::Requests(), (std::vector<HapticTypes>{HapticTypes::HeavyImpact}));
    EXPECT_TRUE(engine::Log::Contains("Haptic: HeavyImpact"));
}

TEST_F(SettingsHandlerTest, PlayHapticIsSilencedOnlyByVibratePrefOne) {
    // The value 2 shows that the test is for equality with 1, not for non-zero: 0 gives one
    // request, 1 gives none and 2 gives one.
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(stored);
        Haptics::Clear();
        PlayerPrefsManager::VibratePref(stored);
        PlayHaptic(HapticTypes::MediumImpact);
        EXPECT_EQ(Haptics::Requests().size(), stored == 1 ? 0u : 1u);
    }
}

}  // namespace
