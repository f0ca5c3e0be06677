#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Plays a clip on the current mixer. With `playOnAwake` it starts whenever it is enabled;
/// disabling or destroying it silences it, one-shots included. Content fields: "clip",
/// "loop", "volume", "playOnAwake".
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& b);

    const AudioClip& clip() const { return clip_; }
    /// The clip the next Play plays; what plays now goes on.
    void clip(AudioClip c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    /// Takes effect at the next Play.
    void loop(bool l) { loop_ = l; }
    float volume() const { return volume_; }
    /// 0..1 (clamped); reaches the clip playing now.
    void volume(float v);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool p) { playOnAwake_ = p; }

    /// Plays the clip from its start, replacing what Play played before (one-shots go on).
    /// Nothing without a clip.
    void Play();
    /// Stops the clip started by Play (one-shots go on).
    void Stop();
    /// Whether the clip started by Play still sounds (false once a clip that does not loop
    /// has ended, by time).
    bool isPlaying() const;
    /// Plays `oneShot` once beside whatever else sounds, at volume × `volumeScale`.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    /// Plays `oneShot` once, independent of every source and of scene changes (2D sound:
    /// `position` does not pan). Returns its voice (0 without a clip).
    static VoiceId PlayClipAtPoint(const AudioClip& oneShot, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopAllVoices();
    AudioClip clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
