#pragma once

#include <atomic>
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
#include "backends/software/PixelSpans.h"
#include "backends/software/TextureCache.h"
#include "engine/render/DrawList.h"

namespace software {

struct PictureSource;
class SharedResample;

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
    /// Kind::Picture, upright and resampled: its texture rows resampled across, shared by the
    /// bands (null: each band resamples what it needs), and the target column of their pixel 0.
    SharedResample* resampled = nullptr;
    int resampledX0 = 0;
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

/// The texture rows an upright picture reads, resampled across at its columns: 16.16 texel
/// coordinates start + i * step for `count` target pixels, clamped to texel columns [x0, x1),
/// for texture rows [rowLo, rowHi).
struct ResampleKey {
    uint64_t texture = 0;
    int64_t start = 0, step = 0;
    int count = 0, x0 = 0, x1 = 0, rowLo = 0, rowHi = 0;
    bool operator==(const ResampleKey&) const = default;
};

struct ResampleKeyHash {
    size_t operator()(const ResampleKey& k) const;
};

/// Room for resampled rows, kept for reuse: a moving picture makes new rows every frame.
struct RowBuffer {
    std::unique_ptr<uint32_t[]> pixels;
    size_t capacity = 0;
};

/// One key's resampled rows, shared by every band of a frame and kept while it is drawn every
/// frame. A row is made once, by the first band that claims it; a band that finds a row being
/// made elsewhere resamples its own copy rather than wait.
///
/// Thread contract: Made, Claim and Publish from any band; the rest on the frame thread between
/// frames. A claimed row is written only by its claimer, and read by others after Publish.
class SharedResample {
public:
    /// Rows for `key`, in `buffer` when it has room enough.
    SharedResample(const ResampleKey& key, RowBuffer buffer);
    const ColumnTaps& taps() const { return taps_; }
    /// Texture row `r`, resampled, or null when it is not made yet.
    const uint32_t* Made(int r) const;
    /// Where to make row `r` when no band has claimed it yet, else null.
    uint32_t* Claim(int r);
    /// Marks a claimed row made.
    void Publish(int r);

    size_t bytes() const { return buffer_.capacity * sizeof(uint32_t); }
    /// Gives up the rows' buffer, for another key to reuse.
    RowBuffer TakeBuffer() { return std::move(buffer_); }
    uint64_t lastFrame = 0;

private:
    enum : uint8_t { kNotMade, kBeingMade, kMade };
    uint32_t* RowAt(int r) const { return buffer_.pixels.get() + static_cast<size_t>(r - key_.rowLo) * stride_; }

    ResampleKey key_;
    size_t stride_ = 0;
    RowBuffer buffer_;  // rows are written before they are read
    std::unique_ptr<std::atomic<uint8_t>[]> states_;
    std::vector<int> cols0_, cols1_, weights_;
    std::vector<uint16_t> laneWeights_;
    ColumnTaps taps_;
};

/// The shared resampled rows of the frames drawn, made for keys drawn twice in a frame (a row
/// of equal buttons) or in two frames running (a picture standing still): a picture drawn once
/// as it moves would make a new copy every frame. Frame thread only.
class ResampleCache {
public:
    /// Starts a frame: drops the rows the last frame did not draw, keeping their buffers for reuse.
    void BeginFrame();
    /// For each key drawn this frame (`keys`, one per command drawing it), the shared rows to
    /// draw it from, or null.
    std::vector<SharedResample*> Share(const std::vector<ResampleKey>& keys);
    /// Bytes of resampled rows to keep at most.
    void SetBudget(size_t bytes) { budget_ = bytes; }

private:
    SharedResample* Make(const ResampleKey& key);

    std::unordered_map<ResampleKey, std::unique_ptr<SharedResample>, ResampleKeyHash> kept_;
    std::unordered_map<ResampleKey, uint64_t, ResampleKeyHash> seen_;  // key: last frame drawn
    std::unordered_map<ResampleKey, int, ResampleKeyHash> drawsThisFrame_;
    std::vector<RowBuffer> spare_;
    size_t bytes_ = 0, budget_ = 64u << 20;
    uint64_t frame_ = 0;
};

/// Draws prepared commands into part of a framebuffer. Every pixel comes out as drawing the
/// whole frame would make it, whatever part is asked for, so parts can be drawn alone (damage)
/// or side by side on threads (bands). Keeps turned picture copies between frames; one per
/// band, sharing nothing writable but the rows of a SharedResample.
class Rasterizer {
public:
    /// Starts a frame: drops the copies the last two frames did not use.
    void BeginFrame();
    /// Clears `area` (when the frame clears) and draws every command that reaches into it.
    void DrawArea(const PreparedFrame& frame, const PixelBox& area, Framebuffer& target);

    void SetSampling(Sampling sampling) { sampling_ = sampling; }
    void SetVectorized(bool vectorized) { vectorized_ = vectorized; }
    void SetSkipCovered(bool skip) { skipCovered_ = skip; }
    /// Bytes of turned picture copies to keep at most.
    void SetCacheBudget(size_t bytes) { cacheBudget_ = bytes; }
    /// The rows an upright picture resamples across when drawn whole, and the target column of
    /// their first pixel; false when it reads texels as they are (or is not such a picture).
    bool ResampleKeyOf(const PreparedCommand& prepared, ResampleKey& key, int& x0) const;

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
    void DrawBilinear(const UprightPlan& plan, const PreparedCommand& prepared, const PictureSource& src,
                      const Tint& tint, Framebuffer& target);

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
    /// Calls visit(y, x0, span) for each row span of a turned picture, starting at column x0.
    template <class Visit>
    void ForEachSpan(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                     const Texture& texture, const PictureSource& src, Visit&& visit) const;
    /// Draws a turned picture's rows where `row` says; with `skipCovered`, not the pixels that
    /// pictures drawn later cover.
    void SampleTurned(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                      const Texture& texture, const PictureSource& src, const Tint& tint, const TurnedRow& row,
                      bool skipCovered);
    void DrawTurnedPicture(const engine::DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                           const Texture& texture, const PictureSource& src, const Tint& tint, Framebuffer& target);
    TurnedImage* TurnedImageFor(const TurnedKey& key, const engine::DrawCommand& command, const PixelBox& bounds,
                                const PixelBox& area, const Texture& texture, const PictureSource& src);

    /// The pixels of each row of the area being drawn that turned pictures from `command` on
    /// cover with opaque ones, one run a row: whatever is drawn before them there is lost.
    struct Cover {
        size_t command = 0;
        std::vector<std::pair<int, int>> rows;
    };
    void FindCovers(const PreparedFrame& frame, const PixelBox& area);
    /// Calls draw(a, b) for the parts [a, b) of [x0, x1) on row y that nothing drawn later covers.
    template <class Draw>
    void Uncovered(int y, int x0, int x1, Draw&& draw) const {
        if (covered_) {
            auto [a, b] = covered_->rows[static_cast<size_t>(y - coverTop_)];
            if (a < b && a < x1 && b > x0) {
                if (x0 < a) draw(x0, a);
                if (b < x1) draw(b, x1);
                return;
            }
        }
        draw(x0, x1);
    }

    Sampling sampling_ = Sampling::Bilinear;
    bool vectorized_ = true;
    bool skipCovered_ = true;
    size_t cacheBudget_ = 96u << 20;
    std::unordered_map<TurnedKey, TurnedImage, TurnedHash> turned_;
    std::unordered_map<TurnedKey, uint64_t, TurnedHash> turnedSeen_;
    size_t cacheBytes_ = 0;
    uint64_t frame_ = 0;
    // Per-column sampling tables, kept to avoid an allocation per picture.
    std::vector<int> columns0_, columns1_, columnWeights_;
    std::vector<uint16_t> laneWeights_;
    std::vector<uint32_t> slots_[2];
    std::vector<std::pair<int, int>> runs_;
    std::vector<Cover> covers_;
    const Cover* covered_ = nullptr;  // what covers the command being drawn
    int coverTop_ = 0;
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
/// A box holding every pixel a picture command can change: its covered pixels narrowed to where
/// its texels that are not clear land; empty when it samples none.
PixelBox PictureExtent(const engine::DrawCommand& command, const Texture& texture);
}  // namespace geometry

}  // namespace software
