/*
 * Pairs a resource path with its loaded sound; the path alone decides whether a clip counts as
 * assigned.
 */
#include "engine/audio/AudioClip.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Sound.h"

namespace engine {

AudioClip::AudioClip(std::string path, std::shared_ptr<const Sound> sound)
    : path_(std::move(path)), sound_(std::move(sound)) {}

AudioClip AudioClip::Load(const std::string& path) {
    if (path.empty()) return {};
    // The path is kept even when no sound comes back, so the clip still tests true and is saved
    // unchanged.
    return AudioClip(path, Resources::LoadSound(path));
}

std::string AudioClip::name() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

float AudioClip::length() const { return sound_ ? sound_->durationSeconds : 0; }

bool FieldCodec<AudioClip>::Read(const Json& j, AudioClip& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = AudioClip();
        return true;
    }
    if (!j.is_string() || j.get<std::string>().empty())
        return ctx.Error("expected a sound path such as \"Sounds/click\""), false;
    std::string path = j.get<std::string>();
    // Checked before loading, and `out` is assigned only afterwards, so a rejected path leaves the
    // previous clip in place.
    if (!Resources::FileFor(path, ".wav"))
        return ctx.Error("sound path " + path + " leaves the resource folder"), false;
    out = AudioClip::Load(path);
    return true;
}

}  // namespace engine
