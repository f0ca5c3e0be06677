#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignCodec.h"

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
/// `childAlignment`. Children keep their sizes. With `rows` above 1 the children fill columns
/// top to bottom, `rowSpacing` apart, and the columns run left to right (a scrolling strip of
/// several rows); a column is as wide as its widest child.
class HorizontalLayoutGroup final : public Component {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);

    const RectOffset& padding() const { return padding_; }
    void padding(RectOffset p);
    float spacing() const { return spacing_; }
    void spacing(float s);
    TextAlign childAlignment() const { return childAlignment_; }
    void childAlignment(TextAlign a);
    int rows() const { return rows_; }
    void rows(int r);
    float rowSpacing() const { return rowSpacing_; }

    /// Where the child with this index among the active ones goes: its column (and row).
    int ColumnOf(int activeIndex) const { return activeIndex / rows_; }

    /// Places the children within `own`, this object's rectangle (done by every layout pass).
    void Arrange(const Rect& own);

private:
    void Changed();

    RectOffset padding_;
    float spacing_ = 0;
    TextAlign childAlignment_ = TextAlign::UpperLeft;
    int rows_ = 1;
    float rowSpacing_ = 0;
};

}  // namespace engine
