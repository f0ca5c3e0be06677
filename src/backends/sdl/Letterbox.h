#pragma once

#include "engine/core/Math.h"

namespace sdl {

/// The portrait area of a window: the largest 9:16 rectangle centred in the drawable, in
/// drawable pixels (origin top-left). The bars around it stay black.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    /// Fits 9:16 into a drawable of `drawableWidth` x `drawableHeight` pixels (at least 1 x 1).
    static Letterbox Fit(int drawableWidth, int drawableHeight);
    /// A point in drawable pixels (origin top-left) as screen pixels of the area (origin
    /// bottom-left), which is what Input takes. Points outside the area map outside the screen.
    engine::Vector2 ToScreen(float drawableX, float drawableY) const;
};

}  // namespace sdl
