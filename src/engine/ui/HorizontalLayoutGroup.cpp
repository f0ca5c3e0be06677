/*
 * Arranges children in a grid filled column by column. Arrange collects the active children with
 * their sizes, measures the widest child of each column and the tallest of each row, then hands
 * each child a lower-left corner through PlaceCornerAt. It writes no Transform itself; that
 * happens when the layout pass visits the children afterwards. The setters here store a value and
 * end in Changed, which marks the object for such a pass.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAlignCodec.h"

namespace engine {

void RectOffset::Describe(TypeBuilder<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Field("padding", &HorizontalLayoutGroup::padding_)
        .Field("spacing", &HorizontalLayoutGroup::spacing_)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment_)
        .Field("rows", &HorizontalLayoutGroup::rows_)
        .Field("rowSpacing", &HorizontalLayoutGroup::rowSpacing_);
}

// Counts below 1 become 1, because Arrange divides by the row count.
void HorizontalLayoutGroup::rows(int r) {
    rows_ = r < 1 ? 1 : r;
    Changed();
}

void HorizontalLayoutGroup::padding(RectOffset p) {
    padding_ = p;
    Changed();
}

void HorizontalLayoutGroup::spacing(float s) {
    spacing_ = s;
    Changed();
}

void HorizontalLayoutGroup::childAlignment(TextAlign a) {
    childAlignment_ = a;
    Changed();
}

// Until the component is attached to an object there is nothing to mark, so the setters may run
// that early.
void HorizontalLayoutGroup::Changed() {
    if (gameObject()) gameObject()->MarkLayoutDirty();
}

void HorizontalLayoutGroup::Arrange(const Rect& own) {
    GameObject* object = gameObject();
    const int rows = rows_ < 1 ? 1 : rows_;
    // The laid-out children in order, with their sizes; then the columns they make.
    struct Cell {
        RectTransform* rect;
        Vector2 size;
    };
    std::vector<Cell> cells;
    for (size_t i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeSelf() || child->isDestroyed()) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) cells.push_back({rt, rt->SizeIn(own.size())});
    }
    if (cells.empty()) return;
    // Rounds up so that a partly filled last column counts: 7 children in 3 rows give (7 + 2) / 3
    // = 3 columns, the last holding one child.
    const int columns = (static_cast<int>(cells.size()) + rows - 1) / rows;
    std::vector<float> columnWidth(static_cast<size_t>(columns), 0.0f);
    std::vector<float> rowHeight(static_cast<size_t>(rows), 0.0f);
    for (size_t i = 0; i < cells.size(); ++i) {
        float& width = columnWidth[i / static_cast<size_t>(rows)];
        float& height = rowHeight[i % static_cast<size_t>(rows)];
        width = std::max(width, cells[i].size.x);
        height = std::max(height, cells[i].size.y);
    }
    float total = spacing_ * static_cast<float>(columns - 1);
    for (float w : columnWidth) total += w;
    // With fewer children than rows, the empty rows take no height or spacing: 2 children in 3
    // rows use 2 rows and one gap.
    const int usedRows = std::min(rows, static_cast<int>(cells.size()));
    float totalHeight = rowSpacing_ * static_cast<float>(usedRows - 1);
    for (int r = 0; r < usedRows; ++r) totalHeight += rowHeight[static_cast<size_t>(r)];

    const Vector2 align = AlignmentFractions(childAlignment_);
    const float innerWidth = own.width - static_cast<float>(padding_.left + padding_.right);
    const float innerHeight = own.height - static_cast<float>(padding_.top + padding_.bottom);
    // The leftover width is shared out by align.x: 300 inside, 200 of columns and a fraction of
    // 0.5 start 50 in. Columns wider than the inside make it negative and move the start left.
    const float left = own.xMin() + static_cast<float>(padding_.left) + (innerWidth - total) * align.x;
    const float top = own.yMax() - static_cast<float>(padding_.top);
    float x = left;
    for (int c = 0; c < columns; ++c) {
        // One row: each child is aligned within the whole height, as before; several rows: the
        // block of rows is aligned and each child sits at the top of its row.
        float rowTop = rows == 1 ? top : top - (innerHeight - totalHeight) * align.y;
        for (int r = 0; r < rows; ++r) {
            const size_t i = static_cast<size_t>(c * rows + r);
            if (i >= cells.size()) break;
            const Vector2 size = cells[i].size;
            // With one row, a child 40 high in an inner height of 100 at fraction 0.5 lands at top
            // - 40 - 30, leaving 30 above and below.
            const float y = rows == 1 ? top - size.y - (innerHeight - size.y) * align.y : rowTop - size.y;
            cells[i].rect->PlaceCornerAt(own, {x, y});
            rowTop -= rowHeight[static_cast<size_t>(r)] + rowSpacing_;
        }
        x += columnWidth[static_cast<size_t>(c)] + spacing_;
    }
}
}  // namespace engine
