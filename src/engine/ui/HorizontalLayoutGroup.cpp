#include "engine/ui/HorizontalLayoutGroup.h"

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
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment_);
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

void HorizontalLayoutGroup::Changed() {
    if (gameObject()) gameObject()->MarkLayoutDirty();
}

void HorizontalLayoutGroup::Arrange(const Rect& own) {
    GameObject* object = gameObject();
    const Vector2 align = AlignmentFractions(childAlignment_);
    float total = 0;
    int count = 0;
    for (size_t i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeSelf() || child->isDestroyed()) continue;
        if (const RectTransform* rt = child->GetComponent<RectTransform>()) {
            total += rt->SizeIn(own.size()).x;
            ++count;
        }
    }
    if (count == 0) return;
    total += spacing_ * static_cast<float>(count - 1);
    const float innerWidth = own.width - static_cast<float>(padding_.left + padding_.right);
    const float innerHeight = own.height - static_cast<float>(padding_.top + padding_.bottom);
    float x = own.xMin() + static_cast<float>(padding_.left) + (innerWidth - total) * align.x;
    const float top = own.yMax() - static_cast<float>(padding_.top);
    for (size_t i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeSelf() || child->isDestroyed()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const Vector2 size = rt->SizeIn(own.size());
        const float y = top - size.y - (innerHeight - size.y) * align.y;
        rt->PlaceCornerAt(own, {x, y});
        x += size.x + spacing_;
    }
}

ENGINE_REGISTER_TYPE_AS(RectOffset, "RectOffset");
ENGINE_REGISTER_TYPE_AS(HorizontalLayoutGroup, "HorizontalLayoutGroup");

}  // namespace engine
