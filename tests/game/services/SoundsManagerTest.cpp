/*
 * Exercises SoundsManager against a recording mixer that lists each started play and what is still
 * audible. Two preferences steer it separately: MusicPref gates effects and is looked at when an
 * effect is requested, while SoundPref gates the background music and is applied by SoundCheck.
 * MakeManager builds a complete manager by hand for most tests, and the last test loads the real
 * template instead. The mixer and the registered instance are global, so the recorder is cleared
 * before and after each test.
 */
#include "game/services/SoundsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/Sound.h"
#include "game/state/PlayerPrefsManager.h"
#include "support/EngineTest.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::RecordingMixer;
using engine::Runtime;

namespace {

/// A silent clip long enough never to end during a test.
AudioClip Clip(const std::string& path) {
    // The sample data is one second long (1000 samples at 1000 Hz), so the long life of the clip
    // rests on durationSeconds.
    auto sound = std::make_shared<engine::Sound>();
    sound->path = path;
    sound->sampleRate = 1000;
    sound->channels = 1;
    sound->samples.assign(1000, 0);
    sound->durationSeconds = 600;
    return AudioClip(path, sound);
}

class SoundsManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::SetMixer(nullptr);
        Audio::Recorder().Clear();
    }
    void TearDown() override {
        // Teardown of the scene may still touch audio, so the recorder is cleared last.
        EngineTest::TearDown();
        Audio::Recorder().Clear();
    }

    /// The manager object as the persistent template lays it out: music source as a child, the
    /// music clips and every effect clip assigned.
    SoundsManager* MakeManager(const std::string& name = "SoundsManager") {
        GameObject* root = Runtime::ActiveScene()->CreateObject(name);
        // The object is kept inactive while it is assembled, so the manager does not become active
        // before its music source and clips are assigned.
        root->SetActive(false);
        auto* music = Runtime::ActiveScene()->CreateObject("Music", root)->AddComponent<AudioSource>();
        // Music must start through the manager alone, otherwise the play counts in the tests would
        // be off by one.
        music->playOnAwake(false);
        music->loop(true);
        auto* manager = root->AddComponent<SoundsManager>();
        manager->bgAudio = music;
        manager->MainMenuSound = Clip("Sounds/musicMainMenu");
        manager->GamePlaySound = Clip("Sounds/musicGameplay");
        manager->clickSound = Clip("Sounds/click");
        manager->winSound = Clip("Sounds/win");
        manager->matchSound = Clip("Sounds/matchingSound");
        manager->SpinSound = Clip("Sounds/spinSound");
        // The lose, dressupApply, spinStop, spinReward, shineSound and fanfare slots are left
        // empty here. The test on unassigned clips relies on two of them.
        manager->dressClick = Clip("Sounds/dressClick");
        root->SetActive(true);
        // For a duplicate, this pointer belongs to an object that is already being removed, so
        // callers must not use it after the next step.
        return manager;
    }

    static RecordingMixer& Mixer() { return Audio::Recorder(); }
    static size_t PlayCount() { return Mixer().Plays().size(); }
    static std::vector<std::string> Playing() { return Mixer().PlayingPaths(); }
};

TEST_F(SoundsManagerTest, FirstManagerRegistersAndSurvivesLoadsADuplicateRemovesItsOwnObject) {
    SoundsManager* first = MakeManager();
    EXPECT_EQ(SoundsManager::instSound.Get(), first);
    // Belonging to the persistent scene is what lets the manager outlive a scene change; no scene
    // is loaded here.
    EXPECT_EQ(first->gameObject()->scene(), &Runtime::PersistentScene());

    SoundsManager* second = MakeManager("SoundsManager (2)");
    EXPECT_EQ(SoundsManager::instSound.Get(), first);
    // The duplicate can no longer be found by name even before a frame has run.
    EXPECT_EQ(Runtime::Find("SoundsManager (2)"), nullptr);
    // Running a frame shows that the removal of the duplicate does not disturb the registered
    // instance.
    Step();
    EXPECT_EQ(SoundsManager::instSound.Get(), first);
    (void)second;
}

// Effects depend on MusicPref, so that is the preference this test changes.
TEST_F(SoundsManagerTest, OneShotEffectsOverlapAndSoundPrefOneSilencesThemAll) {
    SoundsManager* sounds = MakeManager();
    sounds->PlayTheSound(soundType::click, false);
    sounds->PlayTheSound(soundType::win, false);
    // Both clips are still audible, in the order they were started. One shared source for
    // one-shots would have left just the second.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Sounds/click", "Sounds/win"}));
    EXPECT_FALSE(Mixer().Plays().back().loop);

    PlayerPrefsManager::MusicPref(1);
    size_t before = PlayCount();
    sounds->PlayTheSound(soundType::click, false);
    // The looped path obeys the preference as well as the one-shot path, so both are requested
    // before counting.
    sounds->PlayTheSound(soundType::matchingSound, true);
    EXPECT_EQ(PlayCount(), before);

    // Only 1 silences: any other stored value leaves effects on.
    PlayerPrefsManager::MusicPref(2);
    sounds->PlayTheSound(soundType::click, false);
    EXPECT_EQ(PlayCount(), before + 1);
}

TEST_F(SoundsManagerTest, ALoopedEffectSurvivesSilencedRequestsAndStopLoopedSoundStillStopsIt) {
    SoundsManager* sounds = MakeManager();
    sounds->PlayTheSound(soundType::matchingSound, true);
    ASSERT_TRUE(sounds->loopedSoundSource);
    EXPECT_TRUE(Mixer().Plays().back().loop);

    // Storing the preference does not stop a loop that is already running; it affects later
    // requests.
    PlayerPrefsManager::MusicPref(1);
    sounds->PlayTheSound(soundType::spinSound, true);
    // The silenced request must be dropped before the current loop is replaced, or matchingSound
    // would be gone from this list.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Sounds/matchingSound"}));

    sounds->StopLoopedSound();
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(sounds->loopedSoundSource) << "the reference stays set";
    // Because the reference stays set after stopping, a second call meets a source that is already
    // silent and has to cope with it.
    sounds->StopLoopedSound();  // nothing left to stop
}

TEST_F(SoundsManagerTest, TwoLoopedRequestsLeaveOnlyTheSecondAudible) {
    SoundsManager* sounds = MakeManager();
    sounds->PlayTheSound(soundType::matchingSound, true);
    sounds->PlayTheSound(soundType::spinSound, true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Sounds/spinSound"}));
    // The music source sits on a child object and is not counted here, so a second looped request
    // has not left an extra source behind.
    EXPECT_EQ(sounds->gameObject()->GetComponents<AudioSource>().size(), 1u)
        << "the looped source sits on the manager's own object";
}

TEST_F(SoundsManagerTest, UnknownTypesAreLoggedByNameOrNumberAndUnassignedClipsAreSkippedQuietly) {
    SoundsManager* sounds = MakeManager();
    // Valid values run from 0 to 10, so 42 matches no slot, and the log shows the number.
    sounds->PlayTheSound(static_cast<soundType>(42), false);
    EXPECT_TRUE(engine::Log::Contains("Unknown sound type: 42"));

    // Clearing drops the line about 42, so the empty log below speaks for the two unassigned clips
    // alone.
    engine::Log::Clear();
    sounds->PlayTheSound(soundType::shineSound, false);  // slot exists, no clip assigned
    sounds->PlayTheSound(soundType::lose, true);
    // No play was recorded for the unknown type, the one-shot without a clip or the loop without a
    // clip.
    EXPECT_EQ(PlayCount(), 0u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SoundsManagerTest, SoundCheckFollowsSoundPrefAndEachSceneSelectsItsMusic) {
    SoundsManager* sounds = MakeManager();
    AudioSource* music = sounds->bgAudio.Get();

    sounds->GamePlaySoundPlay();
    EXPECT_EQ(music->clip().path(), "Sounds/musicGameplay");
    EXPECT_TRUE(music->isPlaying());

    // The stored value has no effect by itself; the music reacts when SoundCheck runs.
    PlayerPrefsManager::SoundPref(1);
    sounds->SoundCheck();
    EXPECT_FALSE(music->isPlaying());

    // Values other than 0 and 1 neither start nor stop it.
    PlayerPrefsManager::SoundPref(3);
    // The clip is swapped even though the value 3 does not start playback, so choosing the track
    // and starting it are separate steps.
    sounds->MainMenuSoundPlay();
    EXPECT_EQ(music->clip().path(), "Sounds/musicMainMenu");
    EXPECT_FALSE(music->isPlaying());
    PlayerPrefsManager::SoundPref(0);
    sounds->SoundCheck();
    ASSERT_TRUE(music->isPlaying());
    PlayerPrefsManager::SoundPref(3);
    sounds->SoundCheck();
    // Here 3 meets music that is playing and leaves it playing, the counterpart of the stopped
    // case above.
    EXPECT_TRUE(music->isPlaying());

    PlayerPrefsManager::SoundPref(0);
    size_t before = PlayCount();
    sounds->SplashSoundPlay();
    EXPECT_EQ(music->clip().path(), "Sounds/musicMainMenu");
    EXPECT_EQ(PlayCount(), before + 1) << "SoundCheck restarts the music from its start";
    // A single entry shows that the restart replaced the running playback and did not layer a
    // second copy over it.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Sounds/musicMainMenu"}));
}

TEST_F(SoundsManagerTest, ChangeSoundVolumeAlternatesLowOnOddCallsAndNormalOnEvenOnes) {
    SoundsManager* sounds = MakeManager();
    sounds->GamePlaySoundPlay();
    AudioSource* music = sounds->bgAudio.Get();
    for (int call = 1; call <= 4; ++call) {
        sounds->changeSoundVolume();
        // Calls 1 and 3 expect 0.05, calls 2 and 4 expect 0.15.
        float expected = call % 2 ? 0.05f : 0.15f;
        EXPECT_FLOAT_EQ(music->volume(), expected) << "call " << call;
        // The newest play is the music, since nothing else has been started after
        // GamePlaySoundPlay. Its voice must follow the source's volume while it is playing.
        EXPECT_FLOAT_EQ(Mixer().VolumeOf(Mixer().Plays().back().voice), expected) << "reaches the playing music";
        // The flag tells which state the last call left: true after a lowering call, false after a
        // restoring one.
        EXPECT_EQ(sounds->setVolumeDown, call % 2 == 1);
    }
}

TEST_F(SoundsManagerTest, ThePersistentTemplateAssignsBothMusicClipsAndEveryEffect) {
    // The template is looked up under the content root, so the root has to be set before
    // Instantiate.
    engine::ContentPaths::SetRoot(savedContentRoot_);
    GameObject* object = engine::SceneLoader::Instantiate("SoundsManagerObject");
    ASSERT_NE(object, nullptr);
    SoundsManager* sounds = SoundsManager::instSound.Get();
    ASSERT_EQ(sounds, object->GetComponent<SoundsManager>());
    ASSERT_TRUE(sounds->bgAudio);
    EXPECT_FALSE(sounds->bgAudio->isPlaying()) << "the music waits for its scene to choose it";
    EXPECT_EQ(sounds->MainMenuSound.path(), "Sounds/musicMainMenu");
    EXPECT_EQ(sounds->GamePlaySound.path(), "Sounds/musicGameplay");
    const char* names[] = {"click", "win", "lose", "dressupApply", "matchingSound", "spinSound", "spinStop",
                           "spinReward", "dressClick", "shineSound", "fanfare"};
    // The array follows the numeric order of soundType, so value 4 must yield
    // Sounds/matchingSound. Reordering the enum or inserting a value means changing the array and
    // the bound of 11.
    for (int value = 0; value < 11; ++value) {
        const engine::AudioClip* clip = sounds->ClipFor(static_cast<soundType>(value));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path(), std::string("Sounds/") + names[value]);
        EXPECT_TRUE(clip->sound()) << names[value] << " is generated";
    }
}

}  // namespace
