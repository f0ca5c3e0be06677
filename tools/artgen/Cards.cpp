#include "Cards.h"

#include "Accessories.h"
#include "Hair.h"
#include "Makeup.h"
#include "Outfits.h"
#include "Paint.h"
#include "Rig.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

namespace {

using Drawer = void (*)(Canvas&, int);
const Drawer kDrawers[] = {drawOutfit, drawHairStyle, drawShoes, drawBag, drawNecklace, drawEarrings,
                           drawHeadwear, drawLips, drawEyeShadow, drawBlush, drawLashes};

// Card tints by category, so the two pages of the wardrobe read apart at a glance.
Color tint(int category) {
    static const std::uint32_t tints[] = {0xFFB3D1, 0xFFD59E, 0xA8E6CF, 0xB8D8FF, 0xFFE7A0, 0xD9C2FF,
                                          0xFFC2B3, 0xFFB8C8, 0xC8C8FF, 0xFFD1DC, 0xD6E4F0};
    return Color::hex(tints[category % 11]);
}

void card(cairo_t* cr, double size, Color t) {
    const double inset = 8, r = size * 0.16;
    dropShadow(cr, size / 2, size - 14, size * 0.42, 10, 0.25);
    PathFn shape = [&] { pathRoundRect(cr, inset, inset, size - 2 * inset, size - 2 * inset - 4, r); };
    Style s;
    s.fill = palette::white;
    s.fill2 = t.lighter(0.35);
    s.gradient = true;
    s.line = t.darker(0.35);
    s.lineWidth = 5;
    s.shade = 0;
    s.pattern = Pattern{PatternKind::Sparkles, palette::white.withAlpha(0.7), palette::white, 1.6};
    paint(cr, shape, s);
    // An inner rim light gives the card a soft, pressable edge.
    stroke(cr, [&] { pathRoundRect(cr, inset + 6, inset + 6, size - 2 * inset - 12, size - 2 * inset - 16, r - 6); },
           palette::white.withAlpha(0.8), 3);
}

// The part of the face each make-up category is judged on.
Box makeupFocus(int category) {
    // Square boxes, so the crop fills the card's window.
    switch (category) {
    case 7: return Box{214, 224, 298, 308};
    case 9: return Box{172, 150, 340, 318};
    default: return Box{180, 132, 332, 284};
    }
}

// Draws the rig region `from` of `draw`'s picture into `to` on `dst`, rendering the vectors at
// the target scale so small items stay sharp when enlarged.
void drawRegion(Canvas& dst, const std::function<void(Canvas&)>& draw, Box from, Box to) {
    Canvas layer(dst.width(), dst.height());
    cairo_t* cr = layer.cr();
    cairo_translate(cr, to.x0, to.y0);
    cairo_scale(cr, to.width() / from.width(), to.height() / from.height());
    cairo_translate(cr, -from.x0, -from.y0);
    draw(layer);
    cairo_identity_matrix(cr);
    cairo_t* d = dst.cr();
    cairo_save(d);
    cairo_rectangle(d, to.x0, to.y0, to.width(), to.height());
    cairo_clip(d);
    cairo_set_source_surface(d, layer.surface(), 0, 0);
    cairo_paint(d);
    cairo_restore(d);
}

// Layers are drawn apart and stacked, since hair clears its own canvas around the face.
void stack(Canvas& dst, Drawer d, int n) {
    Canvas layer(rig::W, rig::H);
    d(layer, n);
    dst.drawCanvas(layer, Box{0, 0, double(rig::W), double(rig::H)}, Box{0, 0, double(rig::W), double(rig::H)});
}

Box grow(Box b, double by, double maxW, double maxH) {
    return Box{std::max(0.0, b.x0 - by), std::max(0.0, b.y0 - by), std::min(maxW, b.x1 + by), std::min(maxH, b.y1 + by)};
}

}  // namespace

void drawWorn(Canvas& c, int category, int n) { kDrawers[category % 11](c, n); }

void drawItemButton(Canvas& c, int category, int n) {
    cairo_t* cr = c.cr();
    const double size = c.width();
    card(cr, size, tint(category));
    Canvas item(rig::W, rig::H);
    if (category >= 7) {
        // Make-up reads only on a face: show it on the first skin, cropped round the feature.
        const Box focus = makeupFocus(category);
        const double inset = 22;
        Canvas face(c.width(), c.height());
        drawRegion(face, [&](Canvas& layer) {
            rig::drawBody(layer, 0);
            drawWorn(layer, category, n);
        }, focus, Box{inset, inset - 2, size - inset, size - inset - 2});
        cairo_save(cr);
        cairo_new_path(cr);
        pathRoundRect(cr, inset, inset, size - 2 * inset, size - 2 * inset - 4, size * 0.12);
        cairo_clip(cr);
        cairo_set_source_surface(cr, face.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        stroke(cr, [&] { pathRoundRect(cr, inset, inset, size - 2 * inset, size - 2 * inset - 4, size * 0.12); },
               tint(category).darker(0.3), 3);
        return;
    }
    drawWorn(item, category, n);
    if (category == 5) {
        // Earrings come in pairs far apart; one of them, large, reads better on a small card.
        cairo_t* ic = item.cr();
        cairo_save(ic);
        cairo_set_operator(ic, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(ic, rig::CX, 0, rig::W, rig::H);
        cairo_fill(ic);
        cairo_restore(ic);
    }
    Box b = item.opaqueBounds();
    if (b.empty()) {
        return;
    }
    b = grow(b, 4, rig::W, rig::H);
    const double pad = size * 0.15;
    const double scale = std::min((size - 2 * pad) / b.width(), (size - 2 * pad - 6) / b.height());
    const double w = b.width() * scale, h = b.height() * scale;
    const double x = (size - w) / 2, y = (size - 6 - h) / 2;
    drawRegion(c, [&](Canvas& layer) {
        drawWorn(layer, category, n);
        if (category == 5) {
            cairo_t* lc = layer.cr();
            cairo_save(lc);
            cairo_set_operator(lc, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(lc, rig::CX, 0, rig::W, rig::H);
            cairo_fill(lc);
            cairo_restore(lc);
        }
    }, b, Box{x, y, x + w, y + h});
}

void drawAvatar(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    static const std::uint32_t backs[] = {0xFFB3D1, 0xA8E6CF, 0xB8D8FF, 0xFFE7A0, 0xD9C2FF, 0xFFC2B3,
                                          0x9EE6F0, 0xFFD59E, 0xC8F0A8, 0xF0B8FF, 0xFFCFA8, 0xB8C8FF};
    static const PatternKind patterns[] = {PatternKind::Hearts, PatternKind::Stars, PatternKind::Dots, PatternKind::Sparkles};
    const Color back = Color::hex(backs[n % 12]);
    PathFn badge = [&] { pathCircle(cr, s / 2, s / 2, s / 2 - 6); };
    Style st = patterned(back, Pattern{patterns[n % 4], palette::white.withAlpha(0.45), palette::white, 1.4}, 6);
    st.line = palette::white;
    st.shade = 0.3;
    paint(cr, badge, st);

    // Each avatar is a different girl: skin, outfit, hair and a headwear or earrings now and then.
    constexpr int naturalSkins[] = {0, 1, 4, 5};
    const int skin = naturalSkins[(n * 3 + 1) % 4];
    Canvas body(rig::W, rig::H);
    rig::drawBody(body, skin);
    stack(body, drawOutfit, (n * 5 + 2) % outfitCount);
    stack(body, drawLips, n % lipsCount);
    if (n % 3 == 0) {
        stack(body, drawBlush, n % blushCount);
    }
    stack(body, drawHairStyle, (n * 7 + 3) % hairStyleCount);
    stack(body, drawEarrings, n % earringCount);
    if (n % 2 == 1) {
        stack(body, drawHeadwear, (n * 3) % headwearCount);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    pathCircle(cr, s / 2, s / 2, s / 2 - 9);
    cairo_clip(cr);
    c.drawCanvas(body, Box{76, 16, 436, 376}, Box{0, 10, s, s + 10});
    cairo_restore(cr);
    stroke(cr, badge, back.darker(0.35), 4);
}

}  // namespace art
