/*
 * Turns a draw list into pixels on the CPU, either the whole frame or only the boxes that differ
 * from the frame remembered last. Both paths may first flatten stacked pictures; Prepare then
 * looks up textures, lays out text and finds each command's extent on the calling thread, and
 * DrawBoxes splits the rows into bands for the pool's threads. The incremental path compares the
 * list with the remembered one before drawing and remembers it afterwards. Prepared commands point
 * into the list, so it must stay in place until drawing ends.
 */
#include "backends/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "backends/software/RenderPool.h"
#include "backends/software/TextLayout.h"
#include "engine/core/Log.h"

namespace software {
namespace {

using engine::DrawCommand;
using engine::PixelRect;
using namespace geometry;

// A band thinner than this costs more to hand to a thread than it saves.
constexpr int kMinBandRows = 24;
// Bands per thread: parts of a frame differ in cost, and threads that finish early take
// another band.
constexpr int kBandsPerThread = 3;

// Compares exactly, so the smallest move counts as a change. A NaN never equals itself, which
// makes its command differ in every frame.
bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

/// Whether two commands draw the same pixels (pictures compared by identity: a picture's
/// pixels never change once made).
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    // The clip rects matter only when both commands are clipped; an unclipped command's rect is
    // ignored by BoundsOf as well.
    if (a.kind != b.kind || !SameRect(a.dest, b.dest) || a.rotation != b.rotation || a.pivot.x != b.pivot.x ||
        a.pivot.y != b.pivot.y || a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
        a.color.a != b.color.a || a.clipped != b.clipped || (a.clipped && !SameRect(a.clip, b.clip)))
        return false;
    switch (a.kind) {
        case DrawCommand::Kind::Rect: return true;
        case DrawCommand::Kind::Picture:
            return a.picture == b.picture && SameRect(a.source, b.source) && a.flipX == b.flipX && a.flipY == b.flipY;
        case DrawCommand::Kind::Text:
            return a.text == b.text && a.font == b.font && a.fontSize == b.fontSize && a.align == b.align &&
                   a.wrap == b.wrap;
    }
    return false;
}

/// `box` less `cover` where what is left is one box; else `box` as it is.
PixelBox Less(PixelBox box, const PixelBox& cover) {
    if (box.empty() || Intersect(box, cover).empty()) return box;
    // One box is left only when the cover spans the full width and reaches the top or bottom edge,
    // or spans the full height and reaches a side. Rows 0 to 100 under a full-width cover of rows
    // 0 to 40 become rows 40 to 100; a cover of rows 30 to 60 would leave two pieces, so the box
    // stays whole and some hidden pixels are redrawn.
    if (cover.x0 <= box.x0 && cover.x1 >= box.x1) {
        if (cover.y0 <= box.y0)
            box.y0 = std::max(box.y0, cover.y1);
        else if (cover.y1 >= box.y1)
            box.y1 = std::min(box.y1, cover.y0);
    } else if (cover.y0 <= box.y0 && cover.y1 >= box.y1) {
        if (cover.x0 <= box.x0)
            box.x0 = std::max(box.x0, cover.x1);
        else if (cover.x1 >= box.x1)
            box.x1 = std::min(box.x1, cover.x0);
    }
    return box.empty() ? PixelBox{} : box;
}

/// The pixels of an upright picture command whose samples, filtered or not, read only texels
/// of its texture's opaque box: those whose centres map a texel or more inside it.
PixelBox OpaqueInside(const DrawCommand& command, const Texture& texture) {
    if (texture.opaqueX0 >= texture.opaqueX1 || texture.opaqueY0 >= texture.opaqueY1) return {};
    // The source rect as the rasterizer takes it: the whole picture, or the rect within it.
    const PixelRect& s = command.source;
    // A source rect with a zero side or a value that is not finite stands for the whole picture.
    const bool whole = !(s.w != 0 && s.h != 0 && Finite(s));
    const double sx = whole ? 0 : std::max(0.0, static_cast<double>(s.x));
    const double sy = whole ? 0 : std::max(0.0, static_cast<double>(s.y));
    const double sw = (whole ? texture.width : std::min<double>(texture.width, static_cast<double>(s.x) + s.w)) - sx;
    const double sh = (whole ? texture.height : std::min<double>(texture.height, static_cast<double>(s.y) + s.h)) - sy;
    if (!(sw > 0 && sh > 0)) return {};
    // Texels [t0, t1) along one axis to the pixels whose centres map into it.
    auto pixels = [](double t0, double t1, double from, double across, double dest, double size, bool flip, int& p0,
                     int& p1) {
        // The opaque range shrinks by a texel at each end because a filtered sample also reads a
        // neighbouring texel. With opaque texels 10 to 20 of a source 40 wide, drawn 80 wide at x
        // 100, a is 11/40 = 0.275 and b is 19/40 = 0.475. These land at 122 and 138, so the pixels
        // are [122, 138); the centre of pixel 122 maps to texel coordinate 11.25.
        double a = (t0 + 1 - from) / across, b = (t1 - 1 - from) / across;  // 0..1 across the source
        // Mirroring turns t into 1 - t and so reverses the ends, hence the swap: 0.275 and 0.475
        // become 0.525 and 0.725.
        if (flip) std::swap(a, b), a = 1 - a, b = 1 - b;
        p0 = static_cast<int>(std::ceil(dest + a * size - 0.5));
        p1 = static_cast<int>(std::floor(dest + b * size - 0.5)) + 1;
    };
    PixelBox box;
    const PixelRect& d = command.dest;
    pixels(texture.opaqueX0, texture.opaqueX1, sx, sw, d.x, d.w, command.flipX, box.x0, box.x1);
    pixels(texture.opaqueY0, texture.opaqueY1, sy, sh, d.y, d.h, command.flipY, box.y0, box.y1);
    return box.empty() ? PixelBox{} : box;
}

/// The part of the target a command may draw on: all of it, or its clip rect.
PixelBox BoundsOf(const DrawCommand& command, int width, int height) {
    PixelBox bounds{0, 0, width, height};
    if (!command.clipped) return bounds;
    if (!Finite(command.clip)) return {};
    const PixelRect& c = command.clip;
    // Edges snap by pixel centres, so clips that share an edge meet without gap or overlap. A clip
    // from 10.4 to 30.4 takes columns [10, 30).
    return Intersect(bounds, {PixelEdge(c.x), PixelEdge(c.y), PixelEdge(static_cast<double>(c.x) + c.w),
                              PixelEdge(static_cast<double>(c.y) + c.h)});
}

}  // namespace

SoftwareRenderer::SoftwareRenderer() {
    resamples_.SetBudget(kResampledBudgetBytes);
    // Other methods use the pool and the first rasterizer without checking, so both must exist
    // from the start.
    SetThreads(1);
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::SetThreads(int threads) {
    threads = std::clamp(threads, 1, 64);
    pool_ = std::make_unique<RenderPool>(threads);
    // Read back from the pool, which starts no workers in a build without render threads; the band
    // count must follow the real size.
    threads = pool_->size();
    rasterizers_.clear();
    const int bands = threads == 1 ? 1 : threads * kBandsPerThread;
    for (int i = 0; i < bands; ++i) {
        auto rasterizer = std::make_unique<Rasterizer>();
        rasterizer->SetSampling(sampling_);
        rasterizer->SetVectorized(vectorized_);
        rasterizer->SetSkipCovered(skipCovered_);
        // Each band keeps its own turned copies, so the budget is divided among them: 4 threads
        // make 12 bands with a twelfth each.
        rasterizer->SetCacheBudget(kTurnedBudgetBytes / bands);
        rasterizers_.push_back(std::move(rasterizer));
    }
}

int SoftwareRenderer::threads() const { return pool_->size(); }

void SoftwareRenderer::SetSampling(Sampling sampling) {
    // Pixels already in the target were sampled the old way, so the next RenderChanges has to
    // redraw everything rather than compare commands.
    if (sampling != sampling_) previousValid_ = false;
    sampling_ = sampling;
    for (auto& rasterizer : rasterizers_) rasterizer->SetSampling(sampling);
}

void SoftwareRenderer::SetVectorized(bool vectorized) {
    vectorized_ = vectorized;
    for (auto& rasterizer : rasterizers_) rasterizer->SetVectorized(vectorized);
}

void SoftwareRenderer::SetSkipCovered(bool skip) {
    skipCovered_ = skip;
    for (auto& rasterizer : rasterizers_) rasterizer->SetSkipCovered(skip);
}

void SoftwareRenderer::SetStackPictures(bool stack) {
    if (stack != stackPictures_) previousValid_ = false;
    stackPictures_ = stack;
}

void SoftwareRenderer::Render(const engine::DrawList& given, Framebuffer& target) {
    const engine::DrawList& list = Stacked(given);
    target.Resize(list.width, list.height);
    Prepare(list, target);
    full_.assign(1, PixelBox{0, 0, target.width(), target.height()});
    DrawBoxes(full_, target);
}

// Relies on `target` still holding the pixels of the last call, since only the changed boxes are
// drawn. A new size drops the remembered frame and redraws it all. The returned boxes are a
// member's, overwritten by the next call.
const std::vector<PixelBox>& SoftwareRenderer::RenderChanges(const engine::DrawList& given, Framebuffer& target) {
    const engine::DrawList& list = Stacked(given);
    const bool resized = target.width() != list.width || target.height() != list.height;
    target.Resize(list.width, list.height);
    if (resized) previousValid_ = false;
    Prepare(list, target);
    FindChanges(list);
    DrawBoxes(damage_.boxes(), target);
    Remember(list);
    return damage_.boxes();
}

// --- Preparing a frame (frame thread: the texture and font caches are not shared) ---

const engine::DrawList& SoftwareRenderer::Stacked(const engine::DrawList& list) {
    // Runs even when stacking is off, because Prepare takes its textures from the same cache; it
    // has to come before Flatten, which is handed that cache.
    textures_.BeginFrame();
    return stackPictures_ ? stacks_.Flatten(list, textures_) : list;
}

void SoftwareRenderer::Prepare(const engine::DrawList& list, Framebuffer& target) {
    resamples_.BeginFrame();
    for (auto& rasterizer : rasterizers_) rasterizer->BeginFrame();
    // The size must be set before any command is prepared, as bounds and the full-screen test are
    // worked out from it.
    frame_.width = target.width();
    frame_.height = target.height();
    frame_.glyphs.clear();
    frame_.commands.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) PrepareCommand(list.commands[i], frame_.commands[i]);
    frame_.clearColor = PremultipliedColor(list.clearColor);
    // A full-screen opaque background hides the clear colour; skipping the clear saves a pass.
    frame_.clear = list.commands.empty() || !CoversOpaquely(list.commands.front());
}

void SoftwareRenderer::PrepareCommand(const DrawCommand& command, PreparedCommand& out) {
    out = PreparedCommand{};
    out.command = &command;
    out.bounds = BoundsOf(command, frame_.width, frame_.height);
    const PixelRect& d = command.dest;
    // Returning here leaves the extent empty, which marks a command that draws nothing. Sizes and
    // angles that are not finite stop here, before they reach the conversions to whole pixels.
    if (out.bounds.empty() || !Finite(d) || !std::isfinite(command.rotation)) return;
    switch (command.kind) {
        case DrawCommand::Kind::Rect:
            if (d.w > 0 && d.h > 0 && (PremultipliedColor(command.color) >> 24) != 0)
                out.extent = Intersect(out.bounds, Covered(command));
            break;
        case DrawCommand::Kind::Picture:
            if (d.w <= 0 || d.h <= 0) break;
            out.texture = textures_.Get(command.picture);
            if (out.texture) out.extent = Intersect(out.bounds, PictureExtent(command, *out.texture));
            break;
        case DrawCommand::Kind::Text: LayOutText(command, out); break;
    }
}

// Pictures drawn the same way resample their rows once for all of them and all bands.
void SoftwareRenderer::ShareResamples(const std::vector<PixelBox>& boxes) {
    resampleKeys_.clear();
    resampledCommands_.clear();
    for (size_t i = 0; i < frame_.commands.size(); ++i) {
        PreparedCommand& prepared = frame_.commands[i];
        const bool drawn = std::any_of(boxes.begin(), boxes.end(),
                                       [&](const PixelBox& box) { return !Intersect(box, prepared.extent).empty(); });
        ResampleKey key;
        // Undrawn commands are left out so that their keys do not count as drawn this frame.
        // Asking the first rasterizer is enough, since all of them get the same settings.
        if (!drawn || !rasterizers_.front()->ResampleKeyOf(prepared, key, prepared.resampledX0)) continue;
        resampleKeys_.push_back(key);
        resampledCommands_.push_back(i);
    }
    // The answers come in the order of the keys, and resampledCommands_ holds the command index
    // for each place.
    const std::vector<SharedResample*> shared = resamples_.Share(resampleKeys_);
    for (size_t k = 0; k < shared.size(); ++k) frame_.commands[resampledCommands_[k]].resampled = shared[k];
}

void SoftwareRenderer::LayOutText(const DrawCommand& command, PreparedCommand& out) {
    if (command.text.empty() || !(command.fontSize > 0) || !std::isfinite(command.fontSize)) return;
    out.color = PremultipliedColor(command.color);
    if ((out.color >> 24) == 0) return;
    if (!IsUpright(command.rotation) && !warnedTextRotation_) {
        warnedTextRotation_ = true;
        engine::Log::Warning("the software renderer draws turned text upright");
    }
    FontFace* face = fonts_.Face(command.font, command.fontSize);
    if (!face) return;
    std::u32string text = DecodeUtf8(command.text);
    auto advance = [face](char32_t previous, char32_t current) {
        // Must add up kerning and advance as the pen does below, or the measured line widths would
        // not match the drawn ones and centred or right-aligned text would shift.
        return face->Kerning(previous, current) + face->GlyphFor(current).advance;
    };
    const PixelRect& d = command.dest;
    std::vector<TextLine> lines = BreakLines(text, d.w, command.wrap, advance);

    using engine::TextAlign;
    int column = 0, row = 0;  // 0 left/upper, 1 centre/middle, 2 right/lower
    switch (command.align) {
        case TextAlign::UpperLeft: break;
        case TextAlign::UpperCenter: column = 1; break;
        case TextAlign::UpperRight: column = 2; break;
        case TextAlign::MiddleLeft: row = 1; break;
        case TextAlign::MiddleCenter: column = 1, row = 1; break;
        case TextAlign::MiddleRight: column = 2, row = 1; break;
        case TextAlign::LowerLeft: row = 2; break;
        case TextAlign::LowerCenter: column = 1, row = 2; break;
        case TextAlign::LowerRight: column = 2, row = 2; break;
    }
    float lineHeight = face->lineHeight();
    // The block is as tall as its lines, the last one without the gap below it.
    float blockHeight = (lines.size() - 1) * lineHeight + face->ascent() + face->descent();
    float top = d.y + (d.h - blockHeight) * 0.5f * row;

    // Glyphs of all commands share one vector that may move as it grows, so a command stores an
    // index and a count, not a pointer.
    out.firstGlyph = frame_.glyphs.size();
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float penX = d.x + (d.w - line.width) * 0.5f * column;
        int baseline = static_cast<int>(std::lround(top + li * lineHeight + face->ascent()));
        // Lines run downwards, so once one lies well below the bounds the later ones do too. The
        // margin of two line heights allows for glyphs that rise far above their baseline.
        if (baseline - static_cast<int>(lineHeight) * 2 >= out.bounds.y1) break;
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t cp = text[i];
            if (cp == U'\r') continue;
            penX += face->Kerning(previous, cp);
            const Glyph& glyph = face->GlyphFor(cp);
            previous = cp;
            // Only the placed position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the line.
            int gx = static_cast<int>(std::lround(penX)) + glyph.left;
            int gy = baseline + glyph.top;
            penX += glyph.advance;
            PixelBox box = Intersect(out.bounds, {gx, gy, gx + glyph.width, gy + glyph.height});
            // Skipped only after the pen has moved on, so glyphs outside the bounds still push the
            // later ones along.
            if (box.empty()) continue;
            frame_.glyphs.push_back({&glyph, gx, gy});
            out.extent = Union(out.extent, box);
        }
    }
    out.glyphCount = frame_.glyphs.size() - out.firstGlyph;
}

// Must never claim too much: FindChanges leaves out what a cover hides, so a pixel claimed wrongly
// would keep its old contents. Text gives no cover, and a picture that is not fully opaque only
// the inner part of its opaque box.
PixelBox SoftwareRenderer::OpaqueCover(const PreparedCommand& prepared) {
    const DrawCommand& command = *prepared.command;
    if (prepared.extent.empty() || !IsUpright(command.rotation)) return {};
    switch (command.kind) {
        case DrawCommand::Kind::Rect:
            return (PremultipliedColor(command.color) >> 24) == 255 ? prepared.extent : PixelBox{};
        case DrawCommand::Kind::Picture:
            if (!(command.color.a >= 1)) return {};
            // The texture is not null here, as a picture gets an extent only after its texture was
            // found.
            if (prepared.texture->opaque) return prepared.extent;
            return Intersect(prepared.extent, OpaqueInside(command, *prepared.texture));
        case DrawCommand::Kind::Text: return {};
    }
    return {};
}

bool SoftwareRenderer::CoversOpaquely(const DrawCommand& command) {
    const PixelRect& d = command.dest;
    if (command.clipped || !Finite(d) || !IsUpright(command.rotation)) return false;
    // Tests pixel centres, not exact edges: a left edge at 0.5 still covers column 0, whose centre
    // lies on it.
    if (PixelEdge(d.x) > 0 || PixelEdge(d.y) > 0 || PixelEdge(static_cast<double>(d.x) + d.w) < frame_.width ||
        PixelEdge(static_cast<double>(d.y) + d.h) < frame_.height)
        return false;
    if (command.kind == DrawCommand::Kind::Rect) return (PremultipliedColor(command.color) >> 24) == 255;
    if (command.kind != DrawCommand::Kind::Picture || !(command.color.a >= 1)) return false;
    const Texture* texture = textures_.Get(command.picture);
    return texture && texture->opaque && SamplesSomething(command, *texture);
}

// --- What changed ---

void SoftwareRenderer::FindChanges(const engine::DrawList& list) {
    damage_.Clear();
    const PixelBox screen{0, 0, frame_.width, frame_.height};
    if (!previousValid_ || previousWidth_ != frame_.width || previousHeight_ != frame_.height ||
        previousClear_ != frame_.clearColor || previousClears_ != frame_.clear) {
        // With nothing comparable to build on, or a different clear, the whole screen counts as
        // changed.
        damage_.Add(screen, screen);
        return;
    }
    const std::vector<DrawCommand>& now = list.commands;
    if (now.size() == previous_.size()) {
        // Same length: what changed is whatever differs place by place (moved, recoloured,
        // re-textured, reordered, retitled), less what unchanged opaque commands drawn later
        // hide.
        std::vector<size_t>& differing = differing_;
        differing.clear();
        for (size_t i = 0; i < now.size(); ++i)
            if (!SameCommand(previous_[i], now[i])) differing.push_back(i);
        // Changed commands cannot serve as covers: only one that is the same in both frames hid
        // the same pixels before and hides them now.
        FindCovers(0, differing);
        for (size_t i : differing) {
            // The old extent is damaged as well as the new one, so that what a moved command
            // leaves behind is redrawn. Starting at i + 1 counts only covers drawn on top of it.
            damage_.Add(Uncovered(previousExtents_[i], i + 1), screen);
            damage_.Add(Uncovered(frame_.commands[i].extent, i + 1), screen);
        }
    } else {
        // Added or removed: everything between the common start and the common end.
        size_t head = 0;
        // The tail may use only what the head left over, so no command is matched twice. From A B
        // C to A X B C the head is 1 and the tail 2, leaving nothing of the old list and only X of
        // the new.
        const size_t shorter = std::min(now.size(), previous_.size());
        while (head < shorter && SameCommand(previous_[head], now[head])) ++head;
        size_t tail = 0;
        while (tail < shorter - head && SameCommand(previous_[previous_.size() - 1 - tail], now[now.size() - 1 - tail]))
            ++tail;
        // Less what the opaque commands of the common end hide.
        differing_.clear();
        FindCovers(now.size() - tail, differing_);
        // Covers are numbered by the new list, so the old extents too are tested from where the
        // common end starts there.
        for (size_t i = head; i + tail < previous_.size(); ++i)
            damage_.Add(Uncovered(previousExtents_[i], now.size() - tail), screen);
        for (size_t i = head; i + tail < now.size(); ++i)
            damage_.Add(Uncovered(frame_.commands[i].extent, now.size() - tail), screen);
    }
    damage_.Simplify();
}

void SoftwareRenderer::FindCovers(size_t from, const std::vector<size_t>& changed) {
    covers_.clear();
    size_t next = 0;
    // Walks both sequences once, which needs `changed` in ascending order.
    for (size_t j = from; j < frame_.commands.size(); ++j) {
        while (next < changed.size() && changed[next] < j) ++next;
        if (next < changed.size() && changed[next] == j) continue;
        if (PixelBox cover = OpaqueCover(frame_.commands[j]); !cover.empty()) covers_.push_back({j, cover});
    }
}

PixelBox SoftwareRenderer::Uncovered(PixelBox box, size_t from) const {
    // Covers are taken off one after another, so several can together trim a box that none of them
    // hides alone.
    for (const auto& [j, cover] : covers_)
        if (j >= from) box = Less(box, cover);
    return box;
}

void SoftwareRenderer::Remember(const engine::DrawList& list) {
    previousValid_ = true;
    previousWidth_ = frame_.width, previousHeight_ = frame_.height;
    previousClear_ = frame_.clearColor;
    previousClears_ = frame_.clear;
    previous_ = list.commands;
    previousExtents_.resize(frame_.commands.size());
    // Kept apart because the next Prepare overwrites the frame's extents before FindChanges needs
    // the old ones.
    for (size_t i = 0; i < frame_.commands.size(); ++i) previousExtents_[i] = frame_.commands[i].extent;
}

// --- Drawing in bands ---

void SoftwareRenderer::DrawBoxes(const std::vector<PixelBox>& boxes, Framebuffer& target) {
    if (boxes.empty()) return;
    // Has to finish before the pool starts, since the bands read the shared rows' pointers from
    // the commands.
    ShareResamples(boxes);
    int top = boxes.front().y0, bottom = boxes.front().y1;
    for (const PixelBox& box : boxes) top = std::min(top, box.y0), bottom = std::max(bottom, box.y1);
    const int rows = bottom - top;
    // With 100 rows and 12 rasterizers, 100 / 24 allows 4 bands of 25 rows; fewer than 48 rows
    // make a single band, which Run draws on the caller.
    const int bands = std::clamp(rows / kMinBandRows, 1, static_cast<int>(rasterizers_.size()));
    pool_->Run(bands, [&](int band) {
        // One band's end is computed just as the next one's start, so the bands meet exactly and
        // no two threads write the same row, even when the rows do not divide evenly.
        const PixelBox rowsOfBand{0, top + rows * band / bands, frame_.width, top + rows * (band + 1) / bands};
        for (const PixelBox& box : boxes) rasterizers_[band]->DrawArea(frame_, Intersect(box, rowsOfBand), target);
    });
}

}  // namespace software
