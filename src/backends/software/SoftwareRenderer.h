#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/software/FontCache.h"
#include "backends/software/PixelMath.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/TextureCache.h"
#include "engine/render/DrawList.h"

namespace software {

struct PictureSource;

/// How pictures are sampled when they are scaled or turned.
enum class Sampling { Nearest, Bilinear };

/// Draws draw lists into a framebuffer on the CPU, single-threaded: filled rectangles, pictures
/// (source rect, scale, rotation about the pivot, flips, colour tint, alpha) and text, each
/// limited to its clip rect. Blending is source-over with straight-alpha inputs. A pixel belongs
/// to a shape when its centre lies inside it. Keeps picture copies and glyphs between frames.
class SoftwareRenderer {
public:
    /// Resizes `target` to the list's size, clears it to the list's clear colour and draws every
    /// command in order.
    void Render(const engine::DrawList& list, Framebuffer& target);
    /// Draws one command over what `target` holds.
    void Draw(const engine::DrawCommand& command, Framebuffer& target);

    /// Bilinear by default; a picture drawn at its own size on whole pixels is copied as is
    /// either way.
    void SetSampling(Sampling sampling) { sampling_ = sampling; }
    Sampling sampling() const { return sampling_; }
    /// Uses the processor's vector instructions where it has them (default); off, the plain
    /// integer loops give the same pixels.
    void SetVectorized(bool vectorized) { vectorized_ = vectorized; }
    FontCache& fonts() { return fonts_; }

private:
    struct Bounds {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    bool CoversOpaquely(const engine::DrawCommand& command, const Framebuffer& target);
    void DrawRect(const engine::DrawCommand& command, const Bounds& bounds, Framebuffer& target);
    void DrawPicture(const engine::DrawCommand& command, const Bounds& bounds, Framebuffer& target);
    void DrawText(const engine::DrawCommand& command, const Bounds& bounds, Framebuffer& target);

    /// A picture resampled across for one set of column taps, rows filled on first use. Made on
    /// its second draw in this frame or the last and kept while it is drawn every frame, so a
    /// still layout only mixes rows.
    struct ResampledKey {
        uint64_t texture;
        int64_t start, step;
        int count, x0, x1, y0, y1;
        bool operator==(const ResampledKey&) const = default;
    };
    struct ResampledHash {
        size_t operator()(const ResampledKey& k) const;
    };
    struct Resampled {
        std::unique_ptr<uint32_t[]> pixels;  // rows are written before they are read
        size_t size = 0;
        std::vector<uint8_t> done;
        uint64_t lastFrame = 0;
    };
    Resampled* ResampledFor(const ResampledKey& key);

    /// A turned picture sampled once into its own pixels (untinted), kept while it is drawn the
    /// same way every frame; each row holds the span [first, second) of target columns.
    struct TurnedKey {
        uint64_t texture;
        float x, y, w, h, rotation, pivotX, pivotY, sourceX, sourceY, sourceW, sourceH;
        int x0, y0, x1, y1;
        bool flipX, flipY, bilinear;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedHash {
        size_t operator()(const TurnedKey& k) const;
    };
    struct TurnedImage {
        int x0 = 0, y0 = 0, width = 0;
        std::vector<uint32_t> pixels;
        std::vector<std::pair<int, int>> spans;
        uint64_t lastFrame = 0;
    };
    /// Where SampleTurned writes the span [x0, x1) of row y.
    using TurnedRow = std::function<uint32_t*(int y, int x0, int x1)>;
    void SampleTurned(const engine::DrawCommand& command, const Bounds& bounds, const Texture& texture,
                      const PictureSource& src, const Tint& tint, const TurnedRow& row);
    void DrawTurnedPicture(const engine::DrawCommand& command, const Bounds& bounds, const Texture& texture,
                           const PictureSource& src, const Tint& tint, Framebuffer& target);

    // Enough for every picture of a busy screen several times over; past it pictures are drawn
    // without keeping anything.
    static constexpr size_t kCacheBudgetBytes = 96u << 20;

    Sampling sampling_ = Sampling::Bilinear;
    std::unordered_map<ResampledKey, Resampled, ResampledHash> resampled_;
    std::unordered_map<ResampledKey, uint64_t, ResampledHash> resampledSeen_;
    std::unordered_map<TurnedKey, TurnedImage, TurnedHash> turned_;
    std::unordered_map<TurnedKey, uint64_t, TurnedHash> turnedSeen_;
    size_t cacheBytes_ = 0;
    uint64_t frame_ = 0;
    bool vectorized_ = true;
    TextureCache textures_;
    FontCache fonts_;
    // Per-column sampling tables, kept to avoid an allocation per picture.
    std::vector<int> columns0_, columns1_, columnWeights_;
    std::vector<uint16_t> laneWeights_;
    std::vector<uint32_t> slots_[2];
    bool warnedTextRotation_ = false;
};

}  // namespace software
