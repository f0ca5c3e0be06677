/*
 * Changes to the value, the limits or the rounding go through Apply, which clamps, stores, updates
 * the fill and then notifies. OnEnable clamps again without raising the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order: 10 and 0 clamp to 0..10.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Apply(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    ShowValue();
    // Invoked last, so listeners find the new value stored and the fill already updated.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::minValue(float v) {
    minValue_ = v;
    Apply(value_, true);
}

void Slider::maxValue(float v) {
    maxValue_ = v;
    // Lowering the maximum from 10 to 5 while the value is 8 changes the value to 5 and raises the
    // event.
    Apply(value_, true);
}

void Slider::wholeNumbers(bool on) {
    wholeNumbers_ = on;
    Apply(value_, true);
}

void Slider::value(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::fillRect(RectTransform* fill) {
    fillRect_ = fill;
    ShowValue();
}

void Slider::OnEnable() {
    value_ = Clamped(value_);
    ShowValue();
}

void Slider::ShowValue() {
    RectTransform* fill = fillRect_.Get();
    if (!fill) return;
    const float n = normalizedValue();
    // Only the x anchors are driven, and only when they differ: value 3 in 0..4 puts the right
    // anchor at 0.75.
    if (fill->anchorMin().x != 0) fill->anchorMin({0, fill->anchorMin().y});
    if (fill->anchorMax().x != n) fill->anchorMax({n, fill->anchorMax().y});
}
}  // namespace engine
