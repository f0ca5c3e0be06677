/*
 * Plays clips on the current mixer and tracks two kinds of voice: voice_, which Play replaces, and
 * oneShots_, which may overlap. A voice_ of 0 means there is none. Later volume changes reach only
 * voice_, while disabling the component stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) Audio::GetMixer().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Mixer& mixer = Audio::GetMixer();
    // The old voice stops even when no clip is assigned, so Play then leaves the source without a
    // main voice.
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    if (!clip_) return;
    // Clamped here too, because content fills volume_ directly and bypasses the setter.
    voice_ = mixer.Play(clip_.sound(), clip_.path(), loop_, std::clamp(volume_, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    if (voice_) Audio::GetMixer().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && Audio::GetMixer().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    Mixer& mixer = Audio::GetMixer();
    // Drops finished voices first, so the list does not keep growing.
    std::erase_if(oneShots_, [&](VoiceId v) { return !mixer.IsPlaying(v); });
    // A volume of 0.5 scaled by 3 gives 1.5 and plays at 1.
    float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    oneShots_.push_back(mixer.Play(oneShot.sound(), oneShot.path(), false, v));
}

// The position is ignored, and the voice is left to the caller: no source stops it when disabled.
VoiceId AudioSource::PlayClipAtPoint(const AudioClip& oneShot, Vector3, float volume) {
    if (!oneShot) return 0;
    return Audio::GetMixer().Play(oneShot.sound(), oneShot.path(), false, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::StopAllVoices() {
    Mixer& mixer = Audio::GetMixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_) mixer.Stop(v);
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { StopAllVoices(); }
}  // namespace engine
