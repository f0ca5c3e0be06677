/*
 * Turns pictures into premultiplied textures and remembers them by the picture's address. Get
 * returns a live entry or builds one: it decodes or converts the pixels if needed, then scans them
 * once for the visible box, the row extents and an opaque box. A weak pointer in each entry tells
 * a living picture from a freed one whose address was reused. decodedBytes_ must match the sum
 * over the entries, so each removal goes through Forget first. BeginFrame advances the frame
 * number that decides which decoded textures may go.
 */
#include "backends/software/TextureCache.h"

#include <algorithm>
#include <optional>

#include "backends/software/Framebuffer.h"
#include "engine/core/Log.h"
#include "engine/resources/Picture.h"
#include "engine/resources/Resources.h"

namespace software {
namespace {

// Exactly one pixel form may be present: one premultiplied word per stored pixel, or four rgba
// bytes per stored pixel. The stored rectangle must lie inside the picture; an empty one passes if
// both arrays are empty.
bool WellFormed(const engine::Picture& p) {
    const int w = p.StoredWidth(), h = p.StoredHeight();
    if (p.width <= 0 || p.height <= 0 || w < 0 || h < 0) return false;
    if (p.contentX < 0 || p.contentY < 0 || p.contentX + w > p.width || p.contentY + h > p.height) return false;
    const size_t count = static_cast<size_t>(w) * h;
    return p.premultiplied.size() == count ? p.rgba.empty() : p.premultiplied.empty() && p.rgba.size() == count * 4;
}

bool FromFile(const engine::Picture& p) { return !p.encoded.empty() && p.premultiplied.empty() && p.rgba.empty(); }

}  // namespace

const Texture* TextureCache::Get(const std::shared_ptr<const engine::Picture>& picture) {
    if (!picture) return nullptr;
    auto found = entries_.find(picture.get());
    // An expired entry at this address belonged to a freed picture; the new one needs its own copy.
    if (found != entries_.end() && !found->second.source.expired()) {
        // A null texture is returned from here too, so a picture that failed is not decoded or
        // warned about on every draw.
        found->second.lastFrame = frame_;
        return found->second.texture.get();
    }
    if (found != entries_.end()) {
        Forget(found->second);
        entries_.erase(found);
    }

    // BeginFrame sweeps only when over budget, so entries of freed pictures are also cleared on
    // every 64th creation.
    if (++madeSincePrune_ >= 64) DropExpired();
    Entry entry{picture, nullptr, frame_, 0};
    std::optional<engine::Picture> decoded;
    if (FromFile(*picture)) decoded = engine::Resources::Decode(*picture);
    const engine::Picture& p = decoded ? *decoded : *picture;
    if (FromFile(*picture) && !decoded) {
        // Decode has said why.
    } else if (!WellFormed(p)) {
        engine::Log::Warning("picture " + p.path + " has no pixels or the wrong number of them; it is not drawn");
    } else {
        // Counted across all caches and starting at 1; a picture decoded anew gets a new id.
        static uint64_t nextId = 0;
        auto texture = std::make_unique<Texture>();
        Texture& t = *texture;
        t.id = ++nextId;
        t.width = p.width;
        t.height = p.height;
        t.storedX = p.contentX, t.storedY = p.contentY;
        t.storedWidth = p.StoredWidth(), t.storedHeight = p.StoredHeight();
        // A trimmed picture is clear outside its stored rectangle, so it starts as not opaque; the
        // scan below can only turn the flag off.
        t.opaque = !p.Trimmed();
        const size_t count = static_cast<size_t>(t.storedWidth) * t.storedHeight;
        if (decoded) {
            t.copy = std::move(decoded->premultiplied);
            // Only decoded pixels count towards the budget. Copies made from rgba keep 0 here, so
            // BeginFrame never evicts them.
            entry.decodedBytes = count * sizeof(uint32_t);
        } else if (p.premultiplied.size() != count) {
            t.copy.resize(count);
            const uint8_t* in = p.rgba.data();
            for (size_t i = 0; i < count; ++i, in += 4) t.copy[i] = Premultiply(in[0], in[1], in[2], in[3]);
        }
        // Without a copy this points into the picture's own array, so it is usable only while the
        // picture lives and that array stays put.
        t.pixels = t.copy.empty() ? p.premultiplied.data() : t.copy.data();
        int left = t.storedWidth, right = 0, top = t.storedHeight, bottom = 0;
        const uint32_t* row = t.pixels;
        t.rowContent.resize(t.storedHeight);
        t.rowOpaque.resize(t.storedHeight);
        for (int y = 0; y < t.storedHeight; ++y, row += t.storedWidth) {
            int first = t.storedWidth, last = -1;
            RowContent content{t.storedWidth, 0}, opaque, longest;
            for (int x = 0; x < t.storedWidth; ++x) {
                const uint32_t alpha = row[x] >> 24;
                if (alpha != 255) {
                    t.opaque = false;
                    // Restarts the run as empty just after this pixel. Alphas 255, 255, 0, 255,
                    // 255, 255 give the runs [0, 2) and [3, 6), and the second replaces the first
                    // once it is longer.
                    opaque = {x + 1, x + 1};
                } else if (++opaque.x1 - opaque.x0 > longest.x1 - longest.x0) {
                    longest = opaque;
                }
                if (alpha != 0) {
                    first = std::min(first, x);
                    last = x;
                }
                // Tests the whole word rather than alpha, so a pixel with colour but zero alpha
                // counts as row content though it does not widen the visible box. A row of zeros
                // keeps x0 at the stored width and x1 at 0.
                if (row[x] != 0) content = {std::min(content.x0, x), x + 1};
            }
            t.rowContent[y] = content;
            t.rowOpaque[y] = longest;
            if (last < 0) continue;
            left = std::min(left, first), right = std::max(right, last + 1);
            top = std::min(top, y), bottom = y + 1;
        }
        if (left < right) {
            t.visibleX0 = t.storedX + left, t.visibleX1 = t.storedX + right;
            t.visibleY0 = t.storedY + top, t.visibleY1 = t.storedY + bottom;
        }
        // Needs the opaque flag, the visible box and rowOpaque, so it runs after the scan.
        FindOpaqueBox(t);
        entry.texture = std::move(texture);
    }
    decodedBytes_ += entry.decodedBytes;
    const Texture* result = entry.texture.get();
    entries_[picture.get()] = std::move(entry);
    return result;
}

// The widest of a few boxes grown up and down from the middle row's longest opaque run, each
// narrowed a little more so that it can pass round corners.
void TextureCache::FindOpaqueBox(Texture& t) {
    if (t.opaque) {
        t.opaqueX0 = 0, t.opaqueY0 = 0, t.opaqueX1 = t.width, t.opaqueY1 = t.height;
        return;
    }
    if (t.visibleY0 >= t.visibleY1) return;
    const int middle = (t.visibleY0 + t.visibleY1) / 2 - t.storedY;
    const RowContent run = t.rowOpaque[static_cast<size_t>(middle)];
    long long best = 0;
    // A run 64 wide is tried at widths 64, 56, 48 and 32. If 20 rows hold the full width and 36
    // hold 56, the areas are 1280 and 2016, and the narrower box wins.
    for (const int narrowedBy : {0, 16, 8, 4}) {  // of the run's width
        const int inset = narrowedBy ? (run.x1 - run.x0) / narrowedBy : 0;
        const int x0 = run.x0 + inset, x1 = run.x1 - inset;
        if (x0 >= x1) continue;
        // Looks only at each row's longest run, so the box may be smaller than possible but never
        // takes in a pixel that is not opaque.
        auto holds = [&](int y) {
            const RowContent& row = t.rowOpaque[static_cast<size_t>(y)];
            return row.x0 <= x0 && row.x1 >= x1;
        };
        int top = middle, bottom = middle + 1;
        while (top > 0 && holds(top - 1)) --top;
        while (bottom < t.storedHeight && holds(bottom)) ++bottom;
        const long long area = static_cast<long long>(x1 - x0) * (bottom - top);
        if (area <= best) continue;
        best = area;
        t.opaqueX0 = t.storedX + x0, t.opaqueX1 = t.storedX + x1;
        t.opaqueY0 = t.storedY + top, t.opaqueY1 = t.storedY + bottom;
    }
}

void TextureCache::BeginFrame() {
    ++frame_;
    if (decodedBytes_ <= budget_) return;
    DropExpired();
    std::vector<std::pair<uint64_t, const engine::Picture*>> old;
    // Collects keys first, since erasing inside this loop would break the iteration. When frame_
    // has just become 8, textures last drawn in frame 7 stay and those from 6 or earlier may go,
    // even if the total then remains over budget.
    for (const auto& [key, entry] : entries_)
        if (entry.decodedBytes > 0 && entry.lastFrame + 1 < frame_) old.emplace_back(entry.lastFrame, key);
    std::sort(old.begin(), old.end());
    for (const auto& [lastFrame, key] : old) {
        if (decodedBytes_ <= budget_) break;
        auto found = entries_.find(key);
        Forget(found->second);
        entries_.erase(found);
    }
}

void TextureCache::DropExpired() {
    madeSincePrune_ = 0;
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.source.expired()) return false;
        Forget(item.second);
        return true;
    });
}

}  // namespace software
