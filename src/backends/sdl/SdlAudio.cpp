/*
 * Plays sounds by keeping a list of voices and summing them into a stereo stream whenever SDL asks
 * for samples. Play adds a voice; on the device thread Callback calls Mix, which advances the
 * voices and erases those that ran out. The list is shared between both threads, so each access
 * holds mutex_. With no device open IsPlaying goes by the clock instead.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Sound.h"

namespace sdl {

SdlAudio::SdlAudio(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no audio (SDL audio unavailable: ") + SDL_GetError() + "); playing silently");
        return;
    }
    // Set even if opening the device fails below, so the destructor still balances the init.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest, so Callback can rely
    // on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Log::Warning(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    sampleRate_ = have.freq > 0 ? have.freq : sampleRate_;
    // Devices open paused. Starting it last means the callback first runs with sampleRate_
    // settled.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callbacks before the members they use are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

engine::VoiceId SdlAudio::Play(std::shared_ptr<const engine::Sound> sound, const std::string&, bool loop,
                               float volume) {
    std::lock_guard lock(mutex_);
    engine::VoiceId id = ++nextVoice_;
    // An unplayable sound still gets a fresh id, for which IsPlaying returns false.
    if (!sound || sound->channels <= 0 || sound->sampleRate <= 0 || sound->samples.empty()) return id;
    Voice v;
    v.id = id;
    v.sound = std::move(sound);
    // A 22050 Hz sound on a 44100 Hz stream advances 0.5 source frames per output frame.
    v.step = static_cast<double>(v.sound->sampleRate) / sampleRate_;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.startedAt = engine::Time::unscaledTime();
    v.duration = v.sound->durationSeconds;
    voices_.push_back(std::move(v));
    return id;
}

void SdlAudio::Stop(engine::VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SdlAudio::SetVolume(engine::VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
        if (v.id != voice) continue;
        // With a device, Mix erases finished voices, so being listed is enough.
        if (device_ || v.loop) return true;
        return engine::Time::unscaledTime() - v.startedAt < v.duration;
    }
    return false;
}

void SdlAudio::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

size_t SdlAudio::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const engine::Sound& s = *v.sound;
        const int channels = s.channels;
        const int64_t length = static_cast<int64_t>(s.samples.size()) / channels;
        if (length <= 0) {
            v.position = 0;
            // Clearing loop lets the erase below remove this voice.
            v.loop = false;
            continue;
        }
        // Past the end a loop wraps round and a one-shot reads silence. A mono sound feeds its
        // single channel to both sides.
        auto sample = [&](int64_t frame, int channel) {
            if (frame >= length) {
                if (!v.loop) return 0.0f;
                frame %= length;
            }
            return s.samples[static_cast<size_t>(frame * channels + std::min(channel, channels - 1))] / 32768.0f;
        };
        for (int i = 0; i < frames; ++i) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) break;
                // Keeps the fraction, so loops stay in step: position 100.5 in 100 frames becomes
                // 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const int64_t at = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            for (int c = 0; c < 2; ++c) {
                float a = sample(at, c), b = sample(at + 1, c);
                // Linear interpolation: position 2.25 takes three quarters of frame 2 and one
                // quarter of frame 3.
                out[2 * i + c] += (a + (b - a) * frac) * v.volume;
            }
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.sound->samples.size() / v.sound->channels);
    });
    // Clamped only after all voices are summed, since together they can exceed the range.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace sdl
