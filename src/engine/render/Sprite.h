#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/data/FieldCodec.h"
#include "engine/resources/Picture.h"

namespace engine {

/// The edges of a sliced picture that keep their size, in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A picture as the scene shows it: how many of its pixels make one world unit, the point it
/// hangs from (0..1 from its lower-left corner) and, for sliced images, the border in pixels
/// that must not stretch (left, bottom, right, top). Immutable and shared.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// The sprite for the picture at resource path `path` ("DressUP/0/3"), centred, 100 pixels
    /// per unit; cached by path. Null (with the resource loader's log line) when there is none.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    /// A sprite made by code from a decoded picture (not cached).
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Picture> picture,
                                                float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    /// Forgets cached sprites (holders keep theirs).
    static void ClearCache();

    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    /// The resource path it was loaded from; "" for a sprite made by code from an unnamed picture.
    const std::string& path() const { return path_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    /// Non-zero for a sprite made by code: how copies of live objects name it.
    uint64_t madeId() const { return id_; }
    /// Size in pixels.
    float width() const { return picture_ ? static_cast<float>(picture_->width) : 0.0f; }
    float height() const { return picture_ ? static_cast<float>(picture_->height) : 0.0f; }
    /// Size in world units (pixels / pixelsPerUnit).
    Vector2 worldSize() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }

private:
    std::shared_ptr<const Picture> picture_;
    std::string path_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Vector2 pivot_{0.5f, 0.5f};
    SpriteBorder border_;
    uint64_t id_ = 0;  // non-zero for sprites made by code
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// A sprite field holds the picture's resource path ("DressUP/0/3"); null clears it. A path
/// without a picture is a loader error naming the path.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<const Sprite>& out, LoadContext& ctx);
    static Json Write(const std::shared_ptr<const Sprite>& v, const SaveContext& ctx);
};

}  // namespace engine
