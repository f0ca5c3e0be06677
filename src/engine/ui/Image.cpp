/*
 * Draws a sprite or a plain colour block by appending commands to a draw list. Image::Draw settles
 * the colour, then the rectangle, then the drawing mode, so keeping the proportions applies to the
 * sliced and filled modes too. DrawSliced cuts the picture into up to nine pieces, and EmitPicture
 * turns one piece, or the whole picture, into a command.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/WidgetWalk.h"

namespace engine {
namespace {

// Sprites of 100 pixels per unit put one picture pixel on one canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

void EmitPicture(const WidgetNode& node, const Rect& local, const Sprite& sprite, PixelRect source, Color color,
                 DrawList& list) {
    if (DrawCommand* cmd = node.Emit(local, list)) {
        cmd->kind = DrawCommand::Kind::Picture;
        cmd->picture = sprite.picture();
        cmd->source = source;
        cmd->color = color;
    }
}

void DrawSliced(const WidgetNode& node, Rect r, const Sprite& sprite, Color color, DrawList& list) {
    const SpriteBorder& b = sprite.border();
    // Borders are given in picture pixels: at 50 pixels per unit the factor is 2, so an 8 pixel
    // border covers 16 canvas units.
    const float toUnits = kReferencePixelsPerUnit / sprite.pixelsPerUnit();
    float left = b.left * toUnits, right = b.right * toUnits, bottom = b.bottom * toUnits, top = b.top * toUnits;
    // A rectangle narrower than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float pw = sprite.width(), ph = sprite.height();
    // Columns and rows: destination in canvas units (y up), source in pixels (y down).
    const float dx[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float dy[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float sx[4] = {0, b.left, pw - b.right, pw};
    // Listed from the bottom up to match dy: for a picture 64 pixels high with a bottom border of
    // 10, row 0 reads 10 pixels starting at y = 54.
    const float sy[4] = {ph, ph - b.bottom, b.top, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            const PixelRect source{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            if (dest.width <= 0 || dest.height <= 0 || source.w <= 0 || source.h <= 0) continue;
            EmitPicture(node, dest, sprite, source, color, list);
        }
    }
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect_);
}

void Image::fillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Draw(const WidgetNode& node, DrawList& list) const {
    const Color color = EffectiveColor(node.alpha);
    if (color.a <= 0) return;
    Rect r = node.rect;
    if (!sprite_ || !sprite_->picture()) {
        if (DrawCommand* cmd = node.Emit(r, list)) {
            cmd->kind = DrawCommand::Kind::Rect;
            cmd->color = color;
        }
        return;
    }
    const float pw = sprite_->width(), ph = sprite_->height();
    if (preserveAspect_ && pw > 0 && ph > 0 && r.width > 0 && r.height > 0) {
        // The smaller ratio fits both ways: a 200 x 100 sprite in a 100 x 100 rectangle gets k =
        // 0.5 and is drawn 100 x 50, with 25 free above and below.
        const float k = std::min(r.width / pw, r.height / ph);
        const Rect fitted{r.center().x - pw * k * 0.5f, r.center().y - ph * k * 0.5f, pw * k, ph * k};
        r = fitted;
    }
    switch (type_) {
        case Type::Sliced:
            if (!sprite_->border().IsZero()) {
                DrawSliced(node, r, *sprite_, color, list);
                return;
            }
            // A sprite without borders has nothing to hold at a fixed size, so it is stretched as
            // in Simple.
            break;
        case Type::Filled: {
            const float amount = Mathf::Clamp01(fillAmount_);
            if (amount <= 0) return;
            // The rectangle and the source shrink by the same fraction, so the picture is cut and
            // not squeezed: at 0.25, 200 units and 64 pixels become 50 and 16.
            r.width *= amount;
            EmitPicture(node, r, *sprite_, {0, 0, pw * amount, ph}, color, list);
            return;
        }
        case Type::Simple: break;
    }
    EmitPicture(node, r, *sprite_, {}, color, list);
}
}  // namespace engine
