/*
 * Feeds one button change a frame to Input and queues the rest in arrival order. Press, release,
 * press within one frame reach Input in frames 1, 2 and 3.
 */
#include "engine/platform/PointerPacer.h"

#include "engine/platform/Input.h"

namespace engine {

void PointerPacer::Pointer(Vector2 position, int change) {
    if (change == 0) {
        // A move behind a held-back press belongs to it, or the press would land elsewhere.
        if (pending_.empty())
            Input::FeedPointerMove(position);
        else
            pending_.back().position = position;
        return;
    }
    bool down = change > 0;
    if (!buttonFedThisFrame_ && pending_.empty()) {
        Input::FeedPointerButton(position, down);
        buttonFedThisFrame_ = true;
    } else {
        pending_.push_back({position, down});
    }
}

// Input::BeginFrame must already have run for this frame, or it would wipe the edge fed here.
void PointerPacer::BeginFrame() {
    buttonFedThisFrame_ = false;
    if (pending_.empty()) return;
    Change change = pending_.front();
    pending_.pop_front();
    Input::FeedPointerButton(change.position, change.down);
    buttonFedThisFrame_ = true;
}

void PointerPacer::Clear() {
    pending_.clear();
    buttonFedThisFrame_ = false;
}

}  // namespace engine
