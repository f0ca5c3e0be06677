#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/software/DamageRegion.h"
#include "backends/software/FontCache.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/PixelMath.h"
#include "backends/software/TextureCache.h"
#include "engine/render/DrawList.h"

namespace software {

struct PictureSource;

/// How pictures are sampled when they are scaled or turned.
enum class Sampling { Nearest, Bilinear };

/// A glyph of a laid-out label and the target pixel of its bitmap's top-left.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int x = 0, y = 0;
};

/// A draw command with what drawing it needs from the shared caches looked up beforehand, so
/// rasterizers on other threads only read.
struct PreparedCommand {
    const engine::DrawCommand* command = nullptr;
    /// Where the command may draw: the target, narrowed by its clip rect.
    PixelBox bounds;
    /// A box within `bounds` holding every pixel it can change; empty when it draws nothing.
    PixelBox extent;
    const Texture* texture = nullptr;       ///< Kind::Picture
    uint32_t color = 0;                     ///< Kind::Text: premultiplied
    size_t firstGlyph = 0, glyphCount = 0;  ///< Kind::Text: its span of PreparedFrame::glyphs
};

/// A draw list ready to rasterize: every command prepared, and how the frame starts.
struct PreparedFrame {
    int width = 0, height = 0;
    std::vector<PreparedCommand> commands;
    std::vector<PlacedGlyph> glyphs;
    /// Premultiplied clear colour; `clear` is false when the first command hides it.
    uint32_t clearColor = 0;
    bool clear = true;
};

/// Draws prepared commands into part of a framebuffer. Every pixel comes out as drawing the
/// whole frame would make it, whatever part is asked for, so parts can be drawn alone (damage)
/// or side by side on threads (bands). Keeps resampled and turned picture copies between
/// frames; one per thread, sharing nothing writable.
class Rasterizer {
public:
    /// Starts a frame: drops the copies the last two frames did not use.
    void BeginFrame();
    /// Clears `area` (when the frame clears) and draws every command that reaches into it.
    void DrawArea(const PreparedFrame& frame, const PixelBox& area, Framebuffer& target);

    void SetSampling(Sampling sampling) { sampling_ = sampling; }
    void SetVectorized(bool vectorized) { vectorized_ = vectorized; }
    /// Bytes of picture copies to keep at most.
    void SetCacheBudget(size_t bytes) { cacheBudget_ = bytes; }

private:
    void Draw(const PreparedFrame& frame, const PreparedCommand& command, const PixelBox& area, Framebuffer& target);
    void DrawRect(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                  Framebuffer& target);
    void DrawPicture(const PreparedCommand& prepared, const PixelBox& area, Framebuffer& target);
    void DrawText(const PreparedFrame& frame, const PreparedCommand& prepared, const PixelBox& area,
                  Framebuffer& target);

    struct UprightPlan;
    bool PlanUpright(const engine::DrawCommand& command, const PictureSource& src, const PixelBox& bounds,
                     const PixelBox& area, bool bilinear, UprightPlan& plan) const;
    void CopyRows(const UprightPlan& plan, const Texture& texture, const PictureSource& src, const Tint& tint,
                  Framebuffer& target);
    void DrawNearest(const UprightPlan& plan, const Texture& texture, const PictureSource& src, const Tint& tint,
                     Framebuffer& target);
    void DrawBilinear(const UprightPlan& plan, const Texture& texture, const PictureSource& src, const Tint& tint,
                      Framebuffer& target);

    /// A picture's rows [y0, y1) resampled across for one set of column taps, filled on first use. Made on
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
    class ResampledRows;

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
    void SampleTurned(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                      const Texture& texture, const PictureSource& src, const Tint& tint, const TurnedRow& row);
    void DrawTurnedPicture(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                           const Texture& texture, const PictureSource& src, const Tint& tint, Framebuffer& target);
    TurnedImage* TurnedImageFor(const TurnedKey& key, const engine::DrawCommand& command, const PixelBox& bounds,
                                const PixelBox& area, const Texture& texture, const PictureSource& src);

    Sampling sampling_ = Sampling::Bilinear;
    bool vectorized_ = true;
    size_t cacheBudget_ = 96u << 20;
    std::unordered_map<ResampledKey, Resampled, ResampledHash> resampled_;
    std::unordered_map<ResampledKey, uint64_t, ResampledHash> resampledSeen_;
    std::unordered_map<TurnedKey, TurnedImage, TurnedHash> turned_;
    std::unordered_map<TurnedKey, uint64_t, TurnedHash> turnedSeen_;
    size_t cacheBytes_ = 0;
    uint64_t frame_ = 0;
    // Per-column sampling tables, kept to avoid an allocation per picture.
    std::vector<int> columns0_, columns1_, columnWeights_;
    std::vector<uint16_t> laneWeights_;
    std::vector<uint32_t> slots_[2];
};

/// Shared pixel geometry of the rasterizer and its preparation.
namespace geometry {
/// The first pixel whose centre lies at or after `edge`.
int PixelEdge(double edge);
bool Finite(const engine::PixelRect& r);
bool IsUpright(float degrees);
/// The box of pixels whose centres lie inside the command's destination, turned or not.
PixelBox Covered(const engine::DrawCommand& command);
uint32_t PremultipliedColor(const engine::Color& c);
/// Whether a picture command's source rect takes in any pixel of `texture` that is not clear.
bool SamplesSomething(const engine::DrawCommand& command, const Texture& texture);
}  // namespace geometry

}  // namespace software
