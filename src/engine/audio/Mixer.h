#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Sound;

/// Identifies one playing sound in a mixer; 0 is never a voice.
using VoiceId = uint64_t;

/// The audio device seen from the engine: voices that play a decoded sound once or looped.
/// Called on the frame thread only. Unknown or finished voice ids are ignored.
class Mixer {
public:
    virtual ~Mixer() = default;
    /// Starts `sound` from its beginning at `volume` (0..1). `path` names the clip for logs and
    /// records; `sound` may be null (a clip whose file is missing), which plays nothing.
    virtual VoiceId Play(std::shared_ptr<const Sound> sound, const std::string& path, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Whether `voice` still sounds: a looped voice until stopped, another until its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Stops every voice.
    virtual void StopAll() = 0;
};

}  // namespace engine
