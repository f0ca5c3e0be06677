#include "backends/software/DamageRegion.h"

#include <algorithm>

namespace software {

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    PixelBox out{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return out.empty() ? PixelBox{} : out;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void DamageRegion::Add(PixelBox box, const PixelBox& bounds) {
    box = Intersect(box, bounds);
    if (box.empty()) return;
    for (const PixelBox& held : boxes_)
        if (Intersect(held, box) == box) return;
    boxes_.push_back(box);
}

void DamageRegion::Simplify(size_t limit) {
    // Many small changes (a screen in motion) cost more to sort out than to redraw together.
    constexpr size_t kMergeAllAbove = 64;
    if (boxes_.size() > kMergeAllAbove) {
        PixelBox all;
        for (const PixelBox& box : boxes_) all = Union(all, box);
        boxes_.assign(1, all);
        return;
    }
    // Greedy: join the pair whose union costs the least more to draw than the two apart (where
    // they overlap, apart draws it twice), while that is nothing or less, or while there are
    // more than `limit` boxes.
    for (;;) {
        size_t bestA = 0, bestB = 0;
        long long bestWaste = 0;
        bool found = false;
        for (size_t a = 0; a < boxes_.size(); ++a)
            for (size_t b = a + 1; b < boxes_.size(); ++b) {
                const long long waste = Union(boxes_[a], boxes_[b]).area() - boxes_[a].area() - boxes_[b].area();
                if (!found || waste < bestWaste) found = true, bestWaste = waste, bestA = a, bestB = b;
            }
        if (!found || (bestWaste > 0 && boxes_.size() <= limit)) return;
        boxes_[bestA] = Union(boxes_[bestA], boxes_[bestB]);
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace software
