#pragma once

#include <deque>

#include "engine/core/Math.h"

namespace engine {

/// Hands a front end's pointer events to Input with at most one press or release a frame, so a
/// press and its release that arrive between two frames still reach the widgets as a tap.
class PointerPacer {
public:
    /// A pointer event at `position` (screen pixels): `change` 0 a move, > 0 a press, < 0 a release.
    void Pointer(Vector2 position, int change);
    /// Call first in each frame's input poll: feeds the next held-back press or release.
    void BeginFrame();
    /// Forgets everything held back.
    void Clear();

private:
    struct Change {
        Vector2 position;
        bool down;
    };
    std::deque<Change> pending_;
    bool buttonFedThisFrame_ = false;
};

}  // namespace engine
