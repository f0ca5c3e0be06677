/*
 * Keeps two registries of sprites behind one mutex: those loaded by path, which the cache owns,
 * and those made by code, which it only watches through weak pointers under a running id. The
 * field codec relies on both: Write emits an id object or a path, and Read looks up the id or
 * calls Load.
 */
#include "engine/render/Sprite.h"

#include <mutex>
#include <unordered_map>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct SpriteCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> byPath;
    // Sprites made by code have no path that would bring them back; copies of live objects
    // name them by id instead.
    std::unordered_map<uint64_t, std::weak_ptr<const Sprite>> made;
    // Incremented before use, so the first id is 1 and 0 can mean "not made by code".
    uint64_t nextId = 0;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    // Resources keeps the decoded picture; asking it each time also notices a changed root.
    std::shared_ptr<const Picture> picture = Resources::LoadPicture(path);
    if (!picture) return nullptr;
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.byPath[std::string(path)];
    // Compares picture objects, not contents: when Resources hands out a new Picture for the same
    // path, the slot gets a new sprite, and holders of the old one keep it.
    if (!slot || slot->picture() != picture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->picture_ = std::move(picture);
        sprite->path_ = std::string(path);
        slot = std::move(sprite);
    }
    return slot;
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Picture> picture, float pixelsPerUnit, Vector2 pivot,
                                             SpriteBorder border) {
    if (!picture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The path must be copied before the next line moves the picture away.
    sprite->path_ = picture->path;
    sprite->picture_ = std::move(picture);
    // worldSize divides by this value, so zero and negative input fall back to the default.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    sprite->pivot_ = pivot;
    sprite->border_ = border;
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // Each creation sweeps out the ids of dead sprites, which keeps the table from growing with
    // sprites no longer held.
    std::erase_if(cache.made, [](const auto& entry) { return entry.second.expired(); });
    sprite->id_ = ++cache.nextId;
    cache.made[sprite->id_] = sprite;
    return sprite;
}

void Sprite::ClearCache() {
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.byPath.clear();
}

bool FieldCodec<std::shared_ptr<const Sprite>>::Read(const Json& j, std::shared_ptr<const Sprite>& out,
                                                     LoadContext& ctx) {
    if (j.is_null()) return out = nullptr, true;
    if (j.is_object() && j.contains("$sprite") && j["$sprite"].is_number_unsigned()) {
        SpriteCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        auto it = cache.made.find(j["$sprite"].get<uint64_t>());
        // An id may still be listed after its last holder let go; lock() then gives null, just as
        // for an unknown id.
        out = it == cache.made.end() ? nullptr : it->second.lock();
        if (!out) return ctx.Error("the sprite made by code is gone"), false;
        return true;
    }
    if (!j.is_string()) return ctx.Error("expected a picture path"), false;
    const std::string path = j.get<std::string>();
    // Load takes the cache mutex itself; the guard above has already ended with its block.
    out = Sprite::Load(path);
    if (!out) return ctx.Error("no picture at " + path), false;
    return true;
}

Json FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& v, const SaveContext&) {
    if (!v) return nullptr;
    // The id is tested first because a sprite made by code can also carry its picture's path, and
    // loading by that path would lose its own scale, pivot and border.
    if (v->madeId() != 0) return Json{{"$sprite", v->madeId()}};
    return v->path();
}

}  // namespace engine
