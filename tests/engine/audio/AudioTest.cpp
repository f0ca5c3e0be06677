/*
 * Checks what audio sources play by reading back a recorded log instead of listening for sound.
 * The tests build silent clips in memory, play them through AudioSource, let time pass with Step,
 * and compare the recorder's playing paths or logged entries with what they expect. The recorder
 * is shared static state, so the fixture clears it before and after a test. The last test takes
 * the longer way: it writes a WAV file, builds a scene from JSON that names it, and makes that
 * scene the active one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sound.h"
#include "support/EngineTest.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::RecordingMixer;
using engine::Runtime;

namespace {

/// A silent in-memory clip of `seconds`.
AudioClip Clip(const std::string& path, float seconds) {
    auto sound = std::make_shared<engine::Sound>();
    sound->path = path;
    sound->sampleRate = 1000;
    sound->channels = 1;
    // The sample count and durationSeconds are set separately and must agree: at 1000 mono samples
    // a second, 0.25 s gives 250 samples.
    sound->samples.assign(static_cast<size_t>(seconds * 1000), 0);
    sound->durationSeconds = seconds;
    return AudioClip(path, sound);
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With no mixer set, plays show up in the recorder, which is what the tests read.
        Audio::SetMixer(nullptr);
        Audio::Recorder().Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the base teardown, so that anything the teardown itself logs goes too.
        Audio::Recorder().Clear();
    }
    static RecordingMixer& Rec() { return Audio::Recorder(); }
    static AudioSource* Source(const char* name) {
        auto* s = Runtime::ActiveScene()->CreateObject(name)->AddComponent<AudioSource>();
        // Switched off so that the log stays empty until a test calls Play.
        s->playOnAwake(false);
        return s;
    }
    using Paths = std::vector<std::string>;
};

}  // namespace

TEST_F(AudioTest, AOneShotOverlapsALoopedSourceAndEndsByTime) {
    AudioSource* music = Source("Music");
    music->clip(Clip("Sounds/music", 2));
    music->loop(true);
    music->Play();
    music->PlayOneShot(Clip("Sounds/click", 0.25f));
    AudioSource::PlayClipAtPoint(Clip("Sounds/win", 0.5f), {0, 0, 0});
    EXPECT_EQ(Rec().PlayingPaths(), (Paths{"Sounds/music", "Sounds/click", "Sounds/win"}));
    // The clip lengths bracket the step time: 20 steps must outlast the 0.25 s click but not the
    // 0.5 s win clip.
    Step(20);
    EXPECT_EQ(Rec().PlayingPaths(), (Paths{"Sounds/music", "Sounds/win"}));
    Step(200);
    EXPECT_EQ(Rec().PlayingPaths(), (Paths{"Sounds/music"}));
    EXPECT_TRUE(music->isPlaying());

    // The log keeps plays that have ended, so all three are still there, in the order they began.
    auto plays = Rec().Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_EQ(plays[2].path, "Sounds/win");
}

TEST_F(AudioTest, ASourceThatDoesNotLoopStopsPlayingWhenItsClipEnds) {
    AudioSource* s = Source("Fx");
    s->clip(Clip("Sounds/dressupApply", 0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The clip lasts 0.5 s: 25 steps must fall short of that, and 35 in all must pass it.
    Step(25);
    EXPECT_TRUE(s->isPlaying());
    Step(10);
    EXPECT_FALSE(s->isPlaying());
    // Sounds run on real time: a slowed game does not stretch them.
    engine::Time::timeScale(0);
    s->Play();
    Step(35);
    EXPECT_FALSE(s->isPlaying());
    // The scale is static, so it is put back for whatever runs next. The checks above are EXPECTs,
    // so a failure still gets here.
    engine::Time::timeScale(1);
}

TEST_F(AudioTest, PlayRestartsStopAndVolumeAreRecorded) {
    AudioSource* s = Source("Music");
    s->clip(Clip("Sounds/menu", 10));
    s->loop(true);
    s->Play();
    s->Play();
    s->volume(0.05f);
    s->volume(3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    using Kind = RecordingMixer::Kind;
    std::vector<Kind> kinds;
    for (const auto& e : Rec().entries()) kinds.push_back(e.kind);
    // The second Play logs a Stop of the running sound before its own Play, which puts the two
    // volume changes at entries 3 and 4.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play, Kind::Volume, Kind::Volume, Kind::Stop}));
    EXPECT_FLOAT_EQ(Rec().entries()[3].volume, 0.05f);
    // A volume of 3 is clamped to 1 before it is recorded.
    EXPECT_FLOAT_EQ(Rec().entries()[4].volume, 1);
    EXPECT_TRUE(Rec().PlayingPaths().empty());
}

TEST_F(AudioTest, DisablingASourceSilencesItButNotClipsPlayedAtAPoint) {
    AudioSource* s = Source("Fx");
    // The clips here last 5 s, far longer than the single step taken, so a sound that is gone was
    // silenced and did not run out.
    s->clip(Clip("Sounds/matching", 5));
    s->loop(true);
    s->Play();
    s->PlayOneShot(Clip("Sounds/click", 5));
    AudioSource::PlayClipAtPoint(Clip("Sounds/lose", 5), {1, 2, 3});
    s->gameObject()->SetActive(false);
    EXPECT_EQ(Rec().PlayingPaths(), (Paths{"Sounds/lose"}));
    // Enabling with playOnAwake starts the clip again.
    s->playOnAwake(true);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Runtime::Destroy(s->gameObject());
    Step();
    EXPECT_EQ(Rec().PlayingPaths(), (Paths{"Sounds/lose"}));
}

TEST_F(AudioTest, ClipsAreReadFromContentByResourcePath) {
    auto root = contentDir_ / "res";
    std::filesystem::create_directories(root / "Sounds");
    engine::Resources::SetRoot(root);
    {
        // 8 kHz mono 16-bit, 800 samples: 0.1 s.
        std::vector<uint8_t> data(1600, 0);
        // Appends the low byte first, as WAV wants, whatever the byte order of the host.
        auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [](std::vector<uint8_t>& b, uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
        // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
        // the data header make 36, plus 1600 bytes of samples.
        u32(wav, 36 + 1600);
        wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        u32(wav, 16);
        u16(wav, 1);
        u16(wav, 1);
        u32(wav, 8000);
        // Bytes per second: 8000 frames of one 2-byte sample. The block size of 2 below must agree
        // with it.
        u32(wav, 16000);
        u16(wav, 2);
        u16(wav, 16);
        wav.insert(wav.end(), {'d', 'a', 't', 'a'});
        u32(wav, 1600);
        wav.insert(wav.end(), data.begin(), data.end());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the scene is built.
        std::ofstream(root / "Sounds" / "click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    std::string error;
    auto scene = engine::SceneLoader::BuildScene(engine::Json::parse(R"({"objects": [
      {"name": "Sound", "components": [{"type": "AudioSource", "clip": "Sounds/click", "volume": 0.5}]},
      {"name": "Silent", "components": [{"type": "AudioSource", "clip": null}]}
    ]})"),
                                                 "Test", 0, "test.json", error);
    // The root is static, so it is set back before the ASSERT below, which would leave the test at
    // once on failure.
    engine::Resources::SetRoot(STYLEDUEL_RESOURCE_ROOT);
    ASSERT_TRUE(scene) << error;
    Runtime::ReplaceActiveScene(std::move(scene));
    auto* s = Runtime::Find("Sound")->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip().name(), "click");
    EXPECT_NEAR(s->clip().length(), 0.1f, 1e-4);
    EXPECT_TRUE(s->isPlaying());  // playOnAwake
    EXPECT_FLOAT_EQ(Rec().Plays().at(0).volume, 0.5f);
    // A null clip is valid: the source is built without a clip and logs no play, so the count
    // below stays at 1.
    EXPECT_FALSE(Runtime::Find("Silent")->GetComponent<AudioSource>()->clip());
    EXPECT_EQ(Rec().Plays().size(), 1u);

    // A path that climbs with ".." makes the build return no scene, and the error has to name the
    // offending field.
    auto bad = engine::SceneLoader::BuildScene(engine::Json::parse(R"({"objects": [
      {"name": "Bad", "components": [{"type": "AudioSource", "clip": "../secret"}]}]})"),
                                               "Test", 0, "bad.json", error);
    EXPECT_FALSE(bad);
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
}
