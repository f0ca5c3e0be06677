#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Draws a sprite at its object's world position, rotation and scale, hung from the sprite's
/// pivot, tinted by `color` (alpha included), ordered by `sortingOrder`.
class SpriteRenderer final : public Component, public WorldDrawable {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    const SpritePtr& sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    int sortingOrder() const override { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void flipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void flipY(bool f) { flipY_ = f; }

    /// The world-space box around the drawn sprite (rotation included); nothing without a sprite.
    std::optional<Rect> bounds() const;

    void Draw(const Camera& camera, DrawList& list) override;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
