/*
 * Drives the SDL mixer by hand: constant sounds go in, Mix fills a buffer, and single samples are
 * compared with values worked out on paper. The last case makes the device fail to open, so
 * playback has to end by engine time instead.
 */
#ifdef STYLEDUEL_HAVE_SDL

#include "backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Sound.h"
#include "support/EngineTest.h"

namespace {

/// A mono sound at the mixer's own rate holding `value` in every sample.
std::shared_ptr<engine::Sound> Constant(int rate, int frames, int16_t value) {
    auto s = std::make_shared<engine::Sound>();
    s->sampleRate = rate;
    s->channels = 1;
    s->samples.assign(static_cast<size_t>(frames), value);
    s->durationSeconds = static_cast<float>(frames) / rate;
    return s;
}

using SdlAudioTest = EngineTest;

}  // namespace

TEST_F(SdlAudioTest, MixesVoicesAtTheirVolumesAndRetiresThoseThatEnded) {
    sdl::SdlAudio audio(false);
    const int rate = audio.sampleRate();
    // 16384 is half of full scale, so volume 0.5 gives 0.25; the looped 8192 at volume 1 gives
    // 0.25 as well.
    auto once = audio.Play(Constant(rate, 100, 16384), "a", false, 0.5f);
    auto looped = audio.Play(Constant(rate, 30, 8192), "b", true, 1);
    // Two floats per frame, left then right, so frame k starts at out[2 * k].
    std::vector<float> out(2 * 64);
    audio.Mix(out.data(), 64);
    EXPECT_NEAR(out[0], 0.25f + 0.25f, 1e-4);
    EXPECT_NEAR(out[1], out[0], 1e-6);
    // This call covers frames 64 to 127. The 100-frame voice ends 36 frames in, so frame 50 holds
    // only the looped one.
    audio.Mix(out.data(), 64);
    EXPECT_NEAR(out[2 * 50], 0.25f, 1e-4);  // past the end of the first voice
    EXPECT_EQ(audio.VoiceCount(), 1u);
    audio.SetVolume(looped, 0);
    audio.Mix(out.data(), 64);
    EXPECT_EQ(out[10], 0);
    audio.Stop(looped);
    EXPECT_EQ(audio.VoiceCount(), 0u);
    EXPECT_FALSE(audio.IsPlaying(once));
}

TEST_F(SdlAudioTest, ResamplesToItsOwnRateAndClipsLoudMixes) {
    sdl::SdlAudio audio(false);
    const int rate = audio.sampleRate();
    audio.Play(Constant(rate / 2, 10, 32767), "half", false, 1);
    audio.Play(Constant(rate / 2, 10, 32767), "half2", false, 1);
    std::vector<float> out(2 * 40);
    audio.Mix(out.data(), 40);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[2 * 17], 1.0f);   // ten frames at half the rate last twenty
    EXPECT_EQ(out[2 * 25], 0.0f);
}

TEST_F(SdlAudioTest, WithoutADeviceItWarnsAndPlaysSilentlyByTime) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        sdl::SdlAudio audio;
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_TRUE(engine::Log::Contains("playing silently"));
        // 800 frames at 8000 a second last 0.1 s, which seven steps must outlast.
        auto v = audio.Play(Constant(8000, 800, 0), "click", false, 1);
        EXPECT_TRUE(audio.IsPlaying(v));
        Step(7);
        EXPECT_FALSE(audio.IsPlaying(v));
        auto missing = audio.Play(nullptr, "missing", true, 1);
        EXPECT_FALSE(audio.IsPlaying(missing));
    }
    if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

#endif
