#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

/// A bar showing `value` between `minValue` and `maxValue`: the `fillRect` widget spans the
/// normalised value of its parent's width (its anchors run from 0 to the value). The value is
/// set by code; the pointer does not drag it.
class Slider final : public Selectable {
public:
    static void Describe(TypeBuilder<Slider>& type);

    WidgetEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    /// Rounds values to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool on);
    float value() const { return value_; }
    /// Clamps (and rounds when wholeNumbers) the value; raises onValueChanged when it changes.
    void value(float v);
    void SetValue(float v) { value(v); }
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void fillRect(RectTransform* fill);

    void OnEnable() override;

private:
    float Clamped(float v) const;
    void Apply(float v, bool notify);
    void ShowValue();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Ref<RectTransform> fillRect_;
};

}  // namespace engine
