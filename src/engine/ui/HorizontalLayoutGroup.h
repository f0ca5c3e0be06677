#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAlignCodec.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(TypeBuilder<RectOffset>& type);
};

/// Arranges the active children with a rectangle left to right, `spacing` apart, inside the
/// padding; the row as a whole and each child within the row's height are placed by
/// `childAlignment`. Children keep their sizes.
class HorizontalLayoutGroup final : public Component {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);

    const RectOffset& padding() const { return padding_; }
    void padding(RectOffset p);
    float spacing() const { return spacing_; }
    void spacing(float s);
    TextAlign childAlignment() const { return childAlignment_; }
    void childAlignment(TextAlign a);

    /// Places the children within `own`, this object's rectangle (done by every layout pass).
    void Arrange(const Rect& own);

private:
    void Changed();

    RectOffset padding_;
    float spacing_ = 0;
    TextAlign childAlignment_ = TextAlign::UpperLeft;
};

}  // namespace engine
