#pragma once

#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"

namespace engine {

struct Sound;

/// A sound by resource path ("Sounds/click"), shared and cheap to copy. An empty clip (no
/// path) is "not assigned". A clip whose file could not be read keeps its path and plays
/// nothing.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string path, std::shared_ptr<const Sound> sound);
    /// The clip at `path`, loaded through Resources (a missing file is logged there).
    static AudioClip Load(const std::string& path);

    const std::string& path() const { return path_; }
    /// The last part of the path ("click").
    std::string name() const;
    const std::shared_ptr<const Sound>& sound() const { return sound_; }
    /// Seconds; 0 when the sound is missing.
    float length() const;
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const AudioClip& o) const { return path_ == o.path_; }

private:
    std::string path_;
    std::shared_ptr<const Sound> sound_;
};

/// A resource path string ("Sounds/click"), or null for no clip.
template <>
struct FieldCodec<AudioClip> {
    static bool Read(const Json& j, AudioClip& out, LoadContext& ctx);
    static Json Write(const AudioClip& v, const SaveContext&) { return v ? Json(v.path()) : Json(nullptr); }
};

}  // namespace engine
