#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

/// A picture (or, without one, a plain colour block) filling its widget's rectangle.
/// Simple: stretched over the rectangle. Sliced: the sprite's border keeps its size and the
/// middle stretches. Filled: only the left `fillAmount` (0..1) of it shows.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };

    static void Describe(TypeBuilder<Image>& type);

    const SpritePtr& sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void type(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float amount);
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool on) { preserveAspect_ = on; }

    void Draw(const WidgetNode& node, DrawList& list) const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

struct ImageTypeNames {
    static constexpr std::pair<const char*, Image::Type> values[] = {
        {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
};

template <>
struct FieldCodec<Image::Type> : NamedEnumCodec<Image::Type, ImageTypeNames> {};

}  // namespace engine
