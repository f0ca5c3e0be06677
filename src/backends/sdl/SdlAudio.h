#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace sdl {

/// Sound output through an SDL audio device: every voice is resampled and mixed here into one
/// stereo float stream. Without SDL audio or without a device it logs a warning and stays
/// silent, voices then ending by time as if they had played. Mixer calls come from the frame
/// thread; the device pulls samples on its own thread, so voices are guarded by a mutex.
class SdlAudio final : public engine::Mixer {
public:
    /// Opens the default output device when `openDevice` (tests mix by hand without one).
    explicit SdlAudio(bool openDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Whether sound reaches a device.
    bool hasDevice() const { return device_ != 0; }
    /// Frames per second of the mixed stream.
    int sampleRate() const { return sampleRate_; }

    engine::VoiceId Play(std::shared_ptr<const engine::Sound> sound, const std::string& path, bool loop,
                         float volume) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void StopAll() override;

    /// Mixes the next `frames` stereo frames (interleaved left, right, in -1..1) into `out`,
    /// overwriting it, and retires voices that ended. The device callback; tests call it.
    void Mix(float* out, int frames);
    /// Voices not yet retired.
    size_t VoiceCount() const;

private:
    struct Voice {
        engine::VoiceId id = 0;
        std::shared_ptr<const engine::Sound> sound;
        double position = 0;  // in source frames
        double step = 1;      // source frames per output frame
        float volume = 1;
        bool loop = false;
        double startedAt = 0;  // unscaled seconds, for the silent fallback
        double duration = 0;
    };
    static void Callback(void* self, uint8_t* stream, int bytes);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    engine::VoiceId nextVoice_ = 0;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    int sampleRate_ = 44100;
};

}  // namespace sdl
