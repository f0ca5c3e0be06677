/*
 * Rewrites a draw list so that pictures lying exactly on one another become one command with a
 * pre-blended picture. Flatten first walks the commands in order and gives each eligible picture a
 * stack, then writes a second list in which the first layer's command stands for its whole stack.
 * LaidPicture blends the layers or returns the blend kept from an earlier call, and DropOld trims
 * that cache at the start of Flatten. The working vectors are indexed by command number and
 * rebuilt on every call.
 */
#include "backends/software/PictureStacks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "backends/software/DamageRegion.h"
#include "backends/software/PixelMath.h"
#include "backends/software/Rasterizer.h"
#include "backends/software/TextureCache.h"
#include "engine/resources/Picture.h"

namespace software {
namespace {

using engine::DrawCommand;
using engine::PixelRect;

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A tint or clip belongs to a single command, so a shared blend could not carry it. Non-finite
// numbers are refused too, as a NaN would never compare equal in SamePlace.
bool Stackable(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Picture && c.picture && !c.clipped && c.color.r == 1 && c.color.g == 1 &&
           c.color.b == 1 && c.color.a == 1 && geometry::Finite(c.dest) && c.dest.w > 0 && c.dest.h > 0 &&
           std::isfinite(c.rotation);
}

// The first layer's command draws for the whole stack, so whatever steers the drawing must match
// exactly. Both commands must have a picture, which Stackable has checked.
bool SamePlace(const DrawCommand& a, const DrawCommand& b) {
    return a.picture->width == b.picture->width && a.picture->height == b.picture->height && SameRect(a.dest, b.dest) &&
           a.rotation == b.rotation && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && a.flipX == b.flipX &&
           a.flipY == b.flipY && SameRect(a.source, b.source);
}

/// Every pixel a command may change, or more. Text is taken to reach anywhere: its lines may
/// run past its rect.
PixelBox Reach(const DrawCommand& command, const Texture* texture) {
    // Halving the limits keeps the box's width within an int: 1073741823 - (-1073741824) is
    // exactly INT_MAX.
    constexpr PixelBox kAnywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    if (!geometry::Finite(command.dest) || !std::isfinite(command.rotation)) return {};
    switch (command.kind) {
        case DrawCommand::Kind::Rect: return geometry::Covered(command);
        case DrawCommand::Kind::Picture: return texture ? geometry::PictureExtent(command, *texture) : PixelBox{};
        case DrawCommand::Kind::Text: return kAnywhere;
    }
    return kAnywhere;
}

/// A hash of what SamePlace compares.
size_t PlaceHash(const DrawCommand& c) {
    size_t h = std::hash<int>()(c.picture->width) ^ std::hash<int>()(c.picture->height) * 31;
    for (float v : {c.dest.x, c.dest.y, c.dest.w, c.dest.h, c.rotation, c.pivot.x, c.pivot.y, c.source.x, c.source.y,
                    c.source.w, c.source.h})
        h = h * 1000003u ^ std::hash<float>()(v);
    // The flips take the two low bits. Equal hashes alone prove nothing, so Flatten still asks
    // SamePlace.
    return h * 4 + (c.flipX ? 2 : 0) + (c.flipY ? 1 : 0);
}

}  // namespace

const engine::DrawList& PictureStacks::Flatten(const engine::DrawList& list, TextureCache& textures) {
    // Counting up before DropOld means that entries used in the previous call carry frame_ - 1,
    // which is what DropOld spares.
    ++frame_;
    DropOld();
    const std::vector<DrawCommand>& commands = list.commands;
    const size_t count = commands.size();
    stackOf_.assign(count, -1);
    reach_.assign(count, PixelBox{});
    reachKnown_.assign(count, false);
    stacks_.clear();
    lastWithPlace_.clear();
    // Works out a reach when first needed and keeps it for this call, so a list in which no places
    // repeat looks up no textures here. The returned references stay valid because reach_ already
    // has its full size.
    auto reach = [&](size_t i) -> const PixelBox& {
        if (!reachKnown_[i]) {
            const DrawCommand& c = commands[i];
            reach_[i] = Reach(c, c.kind == DrawCommand::Kind::Picture ? textures.Get(c.picture) : nullptr);
            reachKnown_[i] = true;
        }
        return reach_[i];
    };
    // A picture joins the last stack in its place when it can move back to it: nothing drawn
    // since the stack began, besides the stack's own layers, meets what it draws.
    auto canJoin = [&](const std::vector<size_t>& stack, long id, size_t i) {
        // With the layers of two characters alternating as A0 B1 A2 B3, A2 may move back past B1
        // only if their boxes are apart; the stacks are then {0, 2} and {1, 3}. Commands before i
        // already have their stack number, and -1 counts as foreign.
        for (size_t j = stack.front() + 1; j < i; ++j)
            if (stackOf_[j] != id && !Intersect(reach(j), reach(i)).empty()) return false;
        return true;
    };
    bool stacked = false;
    for (size_t i = 0; i < count; ++i) {
        const DrawCommand& command = commands[i];
        if (!Stackable(command)) continue;
        const size_t place = PlaceHash(command);
        auto last = lastWithPlace_.find(place);
        if (last != lastWithPlace_.end()) {
            std::vector<size_t>& stack = stacks_[static_cast<size_t>(last->second)];
            if (SamePlace(commands[stack.front()], command) && canJoin(stack, last->second, i)) {
                stack.push_back(i);
                stackOf_[i] = last->second;
                stacked = true;
                continue;
            }
        }
        // A picture that cannot join starts a stack of its own and takes over the hash entry, so
        // later pictures are tried against this newer stack only.
        stackOf_[i] = static_cast<long>(stacks_.size());
        lastWithPlace_[place] = stackOf_[i];
        stacks_.push_back({i});
    }
    if (!stacked) return list;

    flattened_.width = list.width, flattened_.height = list.height;
    flattened_.clearColor = list.clearColor;
    flattened_.commands.clear();
    std::vector<const DrawCommand*> layers;
    for (size_t i = 0; i < count; ++i) {
        if (stackOf_[i] < 0) {
            flattened_.commands.push_back(commands[i]);
            continue;
        }
        const std::vector<size_t>& stack = stacks_[static_cast<size_t>(stackOf_[i])];
        if (stack.front() != i) continue;  // drawn with the stack's first layer
        flattened_.commands.push_back(commands[i]);
        if (stack.size() < 2) continue;
        layers.clear();
        for (size_t layer : stack) layers.push_back(&commands[layer]);
        // Only the picture is exchanged; place, turn, flips and source remain those of the first
        // layer, which SamePlace found equal for the others.
        flattened_.commands.back().picture = LaidPicture(layers, textures);
    }
    return flattened_;
}

const std::shared_ptr<const engine::Picture>& PictureStacks::LaidPicture(const std::vector<const DrawCommand*>& layers,
                                                                         TextureCache& textures) {
    // The key is the ordered list of picture addresses: the same layers in another order blend
    // differently and get an entry of their own.
    Key key;
    for (const DrawCommand* layer : layers) key.push_back(layer->picture.get());
    auto found = laid_.find(key);
    if (found != laid_.end()) {
        found->second.lastFrame = frame_;
        return found->second.picture;
    }

    // The layers' stored rectangles together hold every texel that is not clear, with the clear
    // margin each keeps for filtering.
    std::vector<const Texture*> stored;
    PixelBox box;
    for (const DrawCommand* layer : layers) {
        const Texture* t = textures.Get(layer->picture);
        if (!t) continue;  // a picture that does not decode draws nothing (and has said so)
        stored.push_back(t);
        box = Union(box, {t->storedX, t->storedY, t->storedX + t->storedWidth, t->storedY + t->storedHeight});
    }
    const int width = box.x1 - box.x0;
    std::vector<uint32_t> pixels(static_cast<size_t>(box.area()), 0);
    for (const Texture* t : stored) {
        for (int y = 0; y < t->storedHeight; ++y) {
            const RowContent content = t->rowContent[static_cast<size_t>(y)];
            const uint32_t* in = t->pixels + static_cast<size_t>(y) * t->storedWidth;
            uint32_t* out =
                pixels.data() + static_cast<size_t>(t->storedY + y - box.y0) * width + (t->storedX - box.x0);
            // Layers go on from the bottom up, since Put lays each over what is already there. The
            // content bounds count from the left edge of the stored rectangle, and `out` is
            // already shifted to that edge within the joint box.
            for (int x = content.x0; x < content.x1; ++x) Put(out[x], in[x]);
        }
    }

    auto picture = std::make_shared<engine::Picture>();
    const engine::Picture& first = *layers.front()->picture;
    picture->path = first.path + " and " + std::to_string(layers.size() - 1) + " more laid on it";
    // The laid picture states the layers' full size while holding pixels for the box alone, so the
    // command's source and dest keep their meaning.
    picture->width = first.width, picture->height = first.height;
    picture->contentX = box.x0, picture->contentY = box.y0;
    picture->contentWidth = width, picture->contentHeight = box.y1 - box.y0;
    picture->premultiplied = std::move(pixels);

    Laid entry;
    // Holding the layers keeps their addresses from being reused by new pictures, which would
    // otherwise match this key and get the old blend.
    for (const DrawCommand* layer : layers) entry.layers.push_back(layer->picture);
    entry.bytes = picture->premultiplied.size() * sizeof(uint32_t);
    entry.picture = std::move(picture);
    entry.lastFrame = frame_;
    bytes_ += entry.bytes;
    ++laidCount_;
    // Map nodes do not move on later inserts, so the reference holds until DropOld erases the
    // entry.
    return laid_.emplace(std::move(key), std::move(entry)).first->second.picture;
}

// Past the budget, the stacks drawn longest ago go first; those of the last frame stay.
void PictureStacks::DropOld() {
    // At frame 10, an entry last used in frame 8 may go but one from frame 9 stays. When nothing
    // older is left the loop gives up, even if still over budget.
    while (bytes_ > budget_) {
        auto oldest = laid_.end();
        for (auto it = laid_.begin(); it != laid_.end(); ++it)
            if (it->second.lastFrame + 1 < frame_ &&
                (oldest == laid_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == laid_.end()) return;
        bytes_ -= oldest->second.bytes;
        laid_.erase(oldest);
    }
}

}  // namespace software
