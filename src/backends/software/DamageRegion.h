#pragma once

#include <vector>

namespace software {

/// A rectangle of whole pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

/// The overlap of two boxes (empty when they do not meet).
PixelBox Intersect(const PixelBox& a, const PixelBox& b);
/// The smallest box holding both (an empty one adds nothing).
PixelBox Union(const PixelBox& a, const PixelBox& b);

/// The parts of a frame that changed, as a few boxes: boxes added are merged where their union
/// wastes little, and into fewer boxes when there are many.
class DamageRegion {
public:
    /// Adds `box` clipped to `bounds`.
    void Add(PixelBox box, const PixelBox& bounds);
    /// Merges what was added into at most `limit` boxes.
    void Simplify(size_t limit = 8);
    void Clear() { boxes_.clear(); }
    bool empty() const { return boxes_.empty(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }

private:
    std::vector<PixelBox> boxes_;
};

}  // namespace software
