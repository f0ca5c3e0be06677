/*
 * Places a sprite through its object's transform in two ways. bounds() works in world units with y
 * up and transforms the four corners; Draw() works in pixels with y down and appends at most one
 * picture command, leaving the rotation to whoever executes it. Both start from the sprite's world
 * size and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
}

std::optional<Rect> SpriteRenderer::bounds() const {
    if (!sprite_ || !sprite_->picture()) return std::nullopt;
    const Transform& t = transform();
    const Vector2 size = sprite_->worldSize();
    const Vector2 pivot = sprite_->pivot();
    // Corners are relative to the pivot: a 2 x 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5) to
    // (1, 0.5).
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const Vector3 corners[4] = {{x0, y0}, {x0 + size.x, y0}, {x0, y0 + size.y}, {x0 + size.x, y0 + size.y}};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& c : corners) {
        Vector3 w = t.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Rect::MinMax(lo, hi);
}

void SpriteRenderer::Draw(const Camera& camera, DrawList& list) {
    if (!sprite_ || !sprite_->picture() || color_.a <= 0) return;
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float ppu = camera.PixelsPerUnit();
    const Vector2 size = sprite_->worldSize();
    // Sizes use the absolute scale; its sign is handled as a flip below, so dest never has a
    // negative width or height.
    const float w = size.x * std::fabs(scale.x) * ppu;
    const float h = size.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    const Vector2 at = camera.WorldToPixel(t.position());
    const float rotation = t.rotation();
    // A negative scale mirrors the picture, so together with the flip flag it cancels out.
    const bool fx = flipX_ != (scale.x < 0);
    const bool fy = flipY_ != (scale.y < 0);
    Vector2 pivot = sprite_->pivot();
    // Mirroring happens about the pivot: with pivot.x 0.25 and w 100 the left edge lies 25 pixels
    // left of the object, and 75 when flipped.
    if (fx) pivot.x = 1 - pivot.x;
    if (fy) pivot.y = 1 - pivot.y;
    // The sprite's pivot counts from the bottom and pixel rows from the top, hence 1 - pivot.y: a
    // pivot at the bottom puts the top edge h pixels above the object.
    const PixelRect dest{at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
    const float width = static_cast<float>(list.width), height = static_cast<float>(list.height);
    if (rotation == 0) {
        if (dest.x + w <= 0 || dest.y + h <= 0 || dest.x >= width || dest.y >= height) return;
    } else {
        // The pivot may lie anywhere in the picture, so the reach from it is at most the diagonal.
        const float reach = w + h;
        if (at.x + reach <= 0 || at.y + reach <= 0 || at.x - reach >= width || at.y - reach >= height) return;
    }

    DrawCommand& cmd = list.commands.emplace_back();
    cmd.kind = DrawCommand::Kind::Picture;
    cmd.picture = sprite_->picture();
    cmd.pivot = {pivot.x, 1 - pivot.y};
    cmd.dest = dest;
    cmd.rotation = rotation;
    cmd.color = color_;
    cmd.flipX = fx;
    cmd.flipY = fy;
}
}  // namespace engine
