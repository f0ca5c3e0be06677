/*
 * Plays sounds by sending numbered buffers and voices to the page, and keeps its own record of
 * when each voice ends. Play makes or reuses the sound's buffer through BufferFor, then starts a
 * voice on it. Nothing is read back from the page: IsPlaying answers from the recorded end time
 * and the engine's unscaled clock alone.
 */
#include "backends/web/WebAudioMixer.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/Sound.h"

namespace web {
namespace {

// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, AudioMakeBuffer, (int id, const int16_t* samples, int frames, int channels, int rate), {
    StyleDuelPage.audio.makeBuffer(id, HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels), frames,
                                   channels, rate);
});
EM_JS(void, AudioDropBuffer, (int id), { StyleDuelPage.audio.dropBuffer(id); });
EM_JS(void, AudioPlay, (double voice, int buffer, int loop, float volume),
      { StyleDuelPage.audio.play(voice, buffer, !!loop, volume); });
EM_JS(void, AudioStop, (double voice), { StyleDuelPage.audio.stop(voice); });
EM_JS(void, AudioSetVolume, (double voice, float volume), { StyleDuelPage.audio.setVolume(voice, volume); });
// clang-format on

}  // namespace

WebAudioMixer::WebAudioMixer() = default;

// Voices are stopped before the buffers they play from are dropped.
WebAudioMixer::~WebAudioMixer() {
    StopAll();
    for (auto& [sound, entry] : buffers_) AudioDropBuffer(entry.second);
}

// The map is keyed by address but holds only a weak pointer, so caching a buffer does not keep its
// sound alive.
int WebAudioMixer::BufferFor(const std::shared_ptr<const engine::Sound>& sound) {
    // Buffers of sounds that are gone are let go first, so a reused address is not mistaken.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.first.expired()) {
            AudioDropBuffer(it->second.second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = buffers_.find(sound.get());
    if (found != buffers_.end()) return found->second.second;
    int id = ++nextBuffer_;
    // Samples are interleaved, so 88200 of them in 2 channels are 44100 frames; the minimum of 1
    // keeps a channel count of zero out of the division.
    int channels = std::max(sound->channels, 1);
    AudioMakeBuffer(id, sound->samples.data(), static_cast<int>(sound->samples.size()) / channels, channels,
                    sound->sampleRate);
    buffers_[sound.get()] = {sound, id};
    return id;
}

engine::VoiceId WebAudioMixer::Play(std::shared_ptr<const engine::Sound> sound, const std::string&, bool loop,
                                    float volume) {
    // Ids start at 1 and are not reused, so an old id cannot reach a newer voice.
    engine::VoiceId id = ++nextVoice_;
    double now = engine::Time::unscaledTime();
    // Finished voices are forgotten here and not when they end, which keeps the map from growing;
    // looped ones stay until stopped.
    std::erase_if(voices_, [now](const auto& entry) { return !entry.second.loop && entry.second.endsAt <= now; });
    if (!sound || sound->samples.empty() || sound->sampleRate <= 0) {
        // A sound that cannot play still gets an id, and ending at the current time makes
        // IsPlaying false at once.
        voices_[id] = {now, false};
        return id;
    }
    voices_[id] = {now + sound->durationSeconds, loop};
    AudioPlay(static_cast<double>(id), BufferFor(sound), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
    return id;
}

void WebAudioMixer::Stop(engine::VoiceId voice) {
    // An unknown or already forgotten voice is ignored without a call to the page.
    if (voices_.erase(voice)) AudioStop(static_cast<double>(voice));
}

void WebAudioMixer::SetVolume(engine::VoiceId voice, float volume) {
    if (voices_.count(voice)) AudioSetVolume(static_cast<double>(voice), std::clamp(volume, 0.0f, 1.0f));
}

bool WebAudioMixer::IsPlaying(engine::VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return false;
    return found->second.loop || engine::Time::unscaledTime() < found->second.endsAt;
}

void WebAudioMixer::StopAll() {
    for (auto& [id, voice] : voices_) AudioStop(static_cast<double>(id));
    voices_.clear();
}

}  // namespace web
