#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

/// A mixer without sound: it records every request with the clip path and the time, so tests
/// and headless runs can check what was heard. Voices end by time: a voice that does not loop
/// stops sounding once its sound's duration has passed in unscaled time (sounds ignore the time
/// scale).
class RecordingMixer : public Mixer {
public:
    enum class Kind { Play, Stop, Volume };
    struct Entry {
        Kind kind;
        VoiceId voice;
        std::string path;
        bool loop = false;
        float volume = 1;
        double time = 0;  ///< scaled game time of the request (Time::time())
    };

    VoiceId Play(std::shared_ptr<const Sound> sound, const std::string& path, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    /// The requests since the last Clear, in order; a long run keeps only its most recent ones
    /// (between kKeptEntries / 2 and kKeptEntries), so the record does not grow without end.
    const std::vector<Entry>& entries() const { return entries_; }
    static constexpr size_t kKeptEntries = 1024;
    /// The Play entries only.
    std::vector<Entry> Plays() const;
    /// Paths of the voices that sound now, in the order they started.
    std::vector<std::string> PlayingPaths() const;
    /// The volume a voice plays at now (0 for an unknown voice).
    float VolumeOf(VoiceId voice) const;
    /// Forgets the record and every voice.
    void Clear();

private:
    struct Voice {
        std::string path;
        bool loop = false;
        float volume = 1;
        double startedAt = 0;  // unscaled
        double duration = 0;
    };
    void Record(Entry entry);

    std::vector<Entry> entries_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> startOrder_;
    VoiceId nextVoice_ = 0;
};

}  // namespace engine
