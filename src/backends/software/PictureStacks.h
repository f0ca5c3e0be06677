#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/software/DamageRegion.h"
#include "engine/render/DrawList.h"

namespace engine {
struct Picture;
}

namespace software {

class TextureCache;

/// Pictures drawn one on another in the same place (a dressed character: body, clothes and
/// make-up, each a whole layer of the same size, placed, turned and mirrored alike) are laid on
/// each other once, at the pictures' own size, and drawn as one picture; a stack is laid again
/// only when its pictures change. Filtering the laid picture blends across the layers' edges
/// where drawing them one by one blends each layer with what is below it, so the two differ
/// slightly at the edges of layers that are partly clear.
///
/// A stack is a run of untinted, unclipped pictures with the same size, source, place, turn and
/// flips; a picture also joins a stack over the commands drawn since it began when it overlaps
/// none of them, so characters whose layers alternate in the list stack apart. Frame thread only.
class PictureStacks {
public:
    /// `list` with every stack of two or more pictures drawn as one; `list` itself when nothing
    /// stacks. The result is valid until the next call. Textures come from `textures`.
    const engine::DrawList& Flatten(const engine::DrawList& list, TextureCache& textures);

    /// Bytes of laid pictures kept besides those of the last frame (default 24 MB).
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t size() const { return laid_.size(); }
    /// Stacks laid so far (each once while it is kept).
    uint64_t laidCount() const { return laidCount_; }

private:
    using Key = std::vector<const engine::Picture*>;
    struct Laid {
        std::vector<std::shared_ptr<const engine::Picture>> layers;  // kept alive with the key
        std::shared_ptr<const engine::Picture> picture;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    const std::shared_ptr<const engine::Picture>& LaidPicture(const std::vector<const engine::DrawCommand*>& layers,
                                                              TextureCache& textures);
    void DropOld();

    std::map<Key, Laid> laid_;
    engine::DrawList flattened_;
    // One frame's working storage: each command's stack (-1: none) and what it may draw on.
    std::vector<long> stackOf_;
    std::vector<PixelBox> reach_;
    std::vector<bool> reachKnown_;
    std::vector<std::vector<size_t>> stacks_;         // commands of each stack, in order
    std::unordered_map<size_t, long> lastWithPlace_;  // by PlaceHash
    uint64_t frame_ = 0, laidCount_ = 0;
    size_t bytes_ = 0, budget_ = 24u << 20;
};

}  // namespace software
