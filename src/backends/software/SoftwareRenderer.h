#pragma once

#include <memory>
#include <vector>

#include "backends/software/DamageRegion.h"
#include "backends/software/FontCache.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/PictureStacks.h"
#include "backends/software/Rasterizer.h"
#include "backends/software/TextureCache.h"
#include "engine/render/DrawList.h"

namespace software {

class RenderPool;

/// Draws draw lists into a framebuffer on the CPU: filled rectangles, pictures (source rect,
/// scale, rotation about the pivot, flips, colour tint, alpha) and text, each limited to its
/// clip rect. Blending is source-over with straight-alpha inputs. A pixel belongs to a shape
/// when its centre lies inside it. Keeps picture copies and glyphs between frames.
///
/// The frame is drawn in horizontal bands on a small pool of threads (one band, on the calling
/// thread, by default), each band by its own Rasterizer; every band gives the pixels one
/// thread would. Frame thread only.
class SoftwareRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    /// Resizes `target` to the list's size, clears it to the list's clear colour and draws every
    /// command in order.
    void Render(const engine::DrawList& list, Framebuffer& target);
    /// Brings `target` (the same framebuffer every call) from the last list drawn this way to
    /// `list`, redrawing only the boxes where they differ; returns those boxes, empty when
    /// nothing changed. The pixels are those Render would draw.
    const std::vector<PixelBox>& RenderChanges(const engine::DrawList& list, Framebuffer& target);
    /// Forgets the last list, so the next RenderChanges redraws everything.
    void InvalidateChanges() { previousValid_ = false; }

    /// Threads drawing bands, the calling one included (1: all on the calling thread).
    void SetThreads(int threads);
    int threads() const;

    /// Bilinear by default; a picture drawn at its own size on whole pixels is copied as is
    /// either way.
    void SetSampling(Sampling sampling);
    Sampling sampling() const { return sampling_; }
    /// Uses the processor's vector instructions where it has them (default); off, the plain
    /// integer loops give the same pixels.
    void SetVectorized(bool vectorized);
    /// Leaves out what turned pictures drawn later cover with opaque pixels (default); drawing
    /// it all gives the same pixels.
    void SetSkipCovered(bool skip);
    /// Draws pictures stacked in one place as one picture laid once (default; see PictureStacks);
    /// off, each layer is drawn on its own.
    void SetStackPictures(bool stack);
    const PictureStacks& stacks() const { return stacks_; }
    FontCache& fonts() { return fonts_; }

private:
    const engine::DrawList& Stacked(const engine::DrawList& list);
    void Prepare(const engine::DrawList& list, Framebuffer& target);
    void PrepareCommand(const engine::DrawCommand& command, PreparedCommand& out);
    void LayOutText(const engine::DrawCommand& command, PreparedCommand& out);
    bool CoversOpaquely(const engine::DrawCommand& command);
    /// The pixels a prepared command paints opaque whatever lies below (upright, opaque colour or
    /// picture); empty when it may leave any of them partly showing what is below.
    static PixelBox OpaqueCover(const PreparedCommand& prepared);
    /// Keeps what the unchanged commands from `from` on (all but `changed`, in order) hide.
    void FindCovers(size_t from, const std::vector<size_t>& changed);
    /// `box` less what the kept covers of commands from `from` on hide.
    PixelBox Uncovered(PixelBox box, size_t from) const;
    void ShareResamples(const std::vector<PixelBox>& boxes);
    void FindChanges(const engine::DrawList& list);
    void Remember(const engine::DrawList& list);
    void DrawBoxes(const std::vector<PixelBox>& boxes, Framebuffer& target);

    // Enough for every picture of a busy screen several times over; past them pictures are
    // drawn without keeping anything. The turned copies' budget is shared out between the bands.
    static constexpr size_t kResampledBudgetBytes = 64u << 20;
    static constexpr size_t kTurnedBudgetBytes = 32u << 20;

    Sampling sampling_ = Sampling::Bilinear;
    bool vectorized_ = true;
    bool skipCovered_ = true;
    bool stackPictures_ = true;
    TextureCache textures_;
    PictureStacks stacks_;
    FontCache fonts_;
    ResampleCache resamples_;
    std::vector<ResampleKey> resampleKeys_;
    std::vector<size_t> resampledCommands_;
    std::unique_ptr<RenderPool> pool_;
    std::vector<std::unique_ptr<Rasterizer>> rasterizers_;
    PreparedFrame frame_;
    std::vector<PixelBox> full_;
    bool warnedTextRotation_ = false;

    // What the last RenderChanges drew, to compare the next list with.
    bool previousValid_ = false;
    int previousWidth_ = 0, previousHeight_ = 0;
    uint32_t previousClear_ = 0;
    bool previousClears_ = true;
    std::vector<engine::DrawCommand> previous_;
    std::vector<PixelBox> previousExtents_;
    std::vector<size_t> differing_;
    std::vector<std::pair<size_t, PixelBox>> covers_;  // unchanged opaque commands: index, what they hide
    DamageRegion damage_;
};

}  // namespace software
