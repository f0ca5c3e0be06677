/*
 * Turns a widget's place on the canvas into screen terms for drawing and pointer hits. RootNode
 * sets the canvas-to-screen scale and offset, which the walk hands down to each node. Emit and
 * ScreenBox map rectangles forward through `toCanvas` and then that scale and offset, while
 * Contains runs the same path backwards. Screen y grows upwards from the lower left; Emit alone
 * flips it, for the draw list.
 */
#include "engine/ui/WidgetWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"

namespace engine {
namespace detail {

WidgetNode RootNode() {
    WidgetNode root;
    root.scale = Canvas::ScaleFactor();
    root.screenWidth = static_cast<float>(Screen::width());
    root.screenHeight = static_cast<float>(Screen::height());
    // Centres the scaled reference area, splitting the spare screen evenly between opposite sides.
    root.offset = {(root.screenWidth - Canvas::kReferenceWidth * root.scale) * 0.5f,
                   (root.screenHeight - Canvas::kReferenceHeight * root.scale) * 0.5f};
    return root;
}

}  // namespace detail

DrawCommand* WidgetNode::Emit(const Rect& local, DrawList& list) const {
    const Affine2& m = toCanvas;
    // The lengths of the mapped x and y axes give the scale, whatever the rotation.
    const float sx = std::hypot(m.a, m.b);
    const float sy = std::hypot(m.c, m.d);
    const float w = local.width * sx * scale;
    const float h = local.height * sy * scale;
    // Written as a negated test so that a NaN size is dropped too.
    if (!(w > 0 && h > 0)) return nullptr;
    const Vector2 centre = m.Apply(local.center());
    const Vector2 at{centre.x * scale + offset.x, centre.y * scale + offset.y};
    const bool mirrored = m.Determinant() < 0;
    // A mirrored map is a rotation of a flipped picture; the flip takes the x axis.
    float degrees = (mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) * 180.0f / 3.14159265358979f;
    // Rounding noise in the angle would otherwise give an upright widget the looser bounds of a
    // turned one.
    if (std::fabs(degrees) < 1e-3f) degrees = 0;
    // Upright: the exact box. Turned: half the diagonal is at most half the sum of the sides.
    const float reachX = degrees == 0 ? 0.5f * w : 0.5f * (w + h);
    const float reachY = degrees == 0 ? 0.5f * h : 0.5f * (w + h);
    const Rect view = clipped ? clip : Rect{0, 0, screenWidth, screenHeight};
    if (view.width <= 0 || view.height <= 0 || at.x + reachX <= view.xMin() || at.x - reachX >= view.xMax() ||
        at.y + reachY <= view.yMin() || at.y - reachY >= view.yMax()) {
        return nullptr;
    }

    DrawCommand& cmd = list.commands.emplace_back();
    // The draw list counts y down from the top: on a screen 1000 high, a box 100 high centred at y
    // 300 gets y 650.
    cmd.dest = {at.x - w * 0.5f, screenHeight - at.y - h * 0.5f, w, h};
    cmd.rotation = degrees;
    cmd.pivot = {0.5f, 0.5f};
    cmd.flipX = mirrored;
    if (clipped) {
        cmd.clipped = true;
        cmd.clip = {clip.x, screenHeight - clip.yMax(), clip.width, clip.height};
    }
    return &cmd;
}

Rect WidgetNode::ScreenBox(const Rect& local) const {
    // Under rotation any corner can be the outermost, so all four are mapped.
    const Vector2 corners[4] = {local.min(), {local.xMax(), local.yMin()}, {local.xMin(), local.yMax()}, local.max()};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector2& c : corners) {
        const Vector2 p = toCanvas.Apply(c);
        const Vector2 s{p.x * scale + offset.x, p.y * scale + offset.y};
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool WidgetNode::Contains(Vector2 screenPoint) const {
    if (clipped && !clip.Contains(screenPoint)) return false;
    const Vector2 canvasPoint{(screenPoint.x - offset.x) / scale, (screenPoint.y - offset.y) / scale};
    Vector2 local;
    // `local` is read only after ApplyInverse succeeds; a failure counts as a miss.
    return toCanvas.ApplyInverse(canvasPoint, local) && rect.Contains(local);
}

float WidgetNode::PixelSize(float canvasUnits) const {
    // Follows the vertical scale, so stretching a widget sideways leaves its font size alone.
    return canvasUnits * std::hypot(toCanvas.c, toCanvas.d) * scale;
}

}  // namespace engine
