#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace web {

/// Sound through the browser's WebAudio: each decoded sound becomes one AudioBuffer (made the
/// first time it plays), each voice a buffer source with its own gain. Browsers keep audio
/// suspended until the player first touches the page; the page resumes it then. Until then
/// voices end by time as if they had played, so the game's timing does not depend on it.
class WebAudioMixer final : public engine::Mixer {
public:
    WebAudioMixer();
    ~WebAudioMixer() override;
    engine::VoiceId Play(std::shared_ptr<const engine::Sound> sound, const std::string& path, bool loop,
                         float volume) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void StopAll() override;

private:
    struct Voice {
        double endsAt;  // unscaled seconds; looped voices never end by themselves
        bool loop;
    };
    int BufferFor(const std::shared_ptr<const engine::Sound>& sound);
    std::map<const engine::Sound*, std::pair<std::weak_ptr<const engine::Sound>, int>> buffers_;
    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId nextVoice_ = 0;
    int nextBuffer_ = 0;
};

}  // namespace web
