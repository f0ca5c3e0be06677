/*
 * Adds each frame to a scaled and an unscaled clock; a new scale takes effect at the next Advance.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
}

}  // namespace engine
