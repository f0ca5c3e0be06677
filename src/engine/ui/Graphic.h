#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
struct DrawList;
struct WidgetNode;

/// A widget that draws something in its rectangle: the base of Image and Text. `color` tints
/// it (alpha included); `raycastTarget` makes it catch the pointer for itself and the widgets
/// above it.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool on) { raycastTarget_ = on; }
    /// A colour multiplied in while drawing, set by the widget that owns this graphic (a pressed
    /// button); not saved.
    Color tint() const { return tint_; }
    void tint(Color c) { tint_ = c; }

    /// The colour it draws with under a group alpha of `alpha`.
    Color EffectiveColor(float alpha) const {
        Color c = color_ * tint_;
        c.a *= alpha;
        return c;
    }

    /// Appends this graphic's commands for `node` (its place, opacity and clip this frame).
    virtual void Draw(const WidgetNode& node, DrawList& list) const = 0;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

}  // namespace engine
