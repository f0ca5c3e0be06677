/*
 * Keeps a log of requests and, beside it, a table of voices from which it works out by the clock
 * what sounds now. The table and the start-order list hold the same ids, so whatever adds or drops
 * a voice changes both. A voice that reaches its end is not removed at that moment; it stays
 * stored until stopped, cleared or swept by a later Play.
 */
#include "engine/audio/RecordingMixer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/Sound.h"

namespace engine {

VoiceId RecordingMixer::Play(std::shared_ptr<const Sound> sound, const std::string& path, bool loop, float volume) {
    VoiceId id = ++nextVoice_;
    // Finished voices are forgotten now and then so long headless runs stay small.
    if (voices_.size() > 64) {
        // Walks a copy because the loop erases from startOrder_ itself; looped voices survive the
        // sweep however old they are.
        for (VoiceId old : std::vector<VoiceId>(startOrder_)) {
            if (IsPlaying(old)) continue;
            voices_.erase(old);
            std::erase(startOrder_, old);
        }
    }
    Voice v;
    v.path = path;
    v.loop = loop;
    v.volume = volume;
    v.startedAt = Time::unscaledTime();
    v.duration = sound ? sound->durationSeconds : 0;
    // A missing sound plays nothing: it is recorded as asked for but never sounds.
    if (sound) {
        voices_[id] = v;
        startOrder_.push_back(id);
    }
    // With a null sound the id is logged but has no voice, so a later Stop or SetVolume for it
    // records nothing.
    Record({Kind::Play, id, path, loop, volume, Time::time()});
    return id;
}

void RecordingMixer::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Record({Kind::Stop, voice, it->second.path, it->second.loop, it->second.volume, Time::time()});
    voices_.erase(it);
    std::erase(startOrder_, voice);
}

void RecordingMixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Record({Kind::Volume, voice, it->second.path, it->second.loop, volume, Time::time()});
}

void RecordingMixer::Record(Entry entry) {
    // At 1024 entries the oldest 512 go, leaving 513 after the push below.
    if (entries_.size() >= kKeptEntries) entries_.erase(entries_.begin(), entries_.begin() + kKeptEntries / 2);
    entries_.push_back(std::move(entry));
}

bool RecordingMixer::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A 2 second voice started at 10 still sounds at 11.9 but not at 12.
    return v.loop || Time::unscaledTime() - v.startedAt < v.duration;
}

void RecordingMixer::StopAll() {
    for (VoiceId id : std::vector<VoiceId>(startOrder_)) Stop(id);
}

std::vector<RecordingMixer::Entry> RecordingMixer::Plays() const {
    std::vector<Entry> plays;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Play) plays.push_back(e);
    return plays;
}

std::vector<std::string> RecordingMixer::PlayingPaths() const {
    std::vector<std::string> paths;
    for (VoiceId id : startOrder_)
        if (IsPlaying(id)) paths.push_back(voices_.at(id).path);
    return paths;
}

float RecordingMixer::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.volume;
}

void RecordingMixer::Clear() {
    // nextVoice_ is not reset, so an id handed out before the clear never names a later voice.
    entries_.clear();
    voices_.clear();
    startOrder_.clear();
}

}  // namespace engine
