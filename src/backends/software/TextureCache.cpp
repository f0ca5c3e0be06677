#include "backends/software/TextureCache.h"

#include "backends/software/Framebuffer.h"
#include "engine/core/Log.h"
#include "engine/resources/Picture.h"

namespace software {

const Texture* TextureCache::Get(const std::shared_ptr<const engine::Picture>& picture) {
    if (!picture) return nullptr;
    auto found = entries_.find(picture.get());
    // An expired entry at this address belonged to a freed picture; the new one needs its own copy.
    if (found != entries_.end() && !found->second.source.expired()) return found->second.texture.get();

    if (++madeSincePrune_ >= 64) DropExpired();
    Entry entry{picture, nullptr};
    const engine::Picture& p = *picture;
    size_t count = p.width > 0 && p.height > 0 ? static_cast<size_t>(p.width) * p.height : 0;
    if (count == 0 || p.rgba.size() != count * 4) {
        engine::Log::Warning("picture " + p.path + " has no pixels or the wrong number of them; it is not drawn");
    } else {
        static uint64_t nextId = 0;
        auto texture = std::make_unique<Texture>();
        texture->id = ++nextId;
        texture->width = p.width;
        texture->height = p.height;
        texture->pixels.resize(count);
        const uint8_t* in = p.rgba.data();
        for (size_t i = 0; i < count; ++i, in += 4) {
            texture->pixels[i] = Premultiply(in[0], in[1], in[2], in[3]);
            if (in[3] != 255) texture->opaque = false;
        }
        entry.texture = std::move(texture);
    }
    const Texture* result = entry.texture.get();
    entries_[picture.get()] = std::move(entry);
    return result;
}

void TextureCache::DropExpired() {
    madeSincePrune_ = 0;
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace software
