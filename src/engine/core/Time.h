#pragma once

#include <cstdint>

namespace engine {

/// Frame time, advanced once at the start of every frame by the runtime.
class Time {
public:
    /// Scaled seconds since the start of the run.
    static double time() { return time_; }
    /// Unscaled seconds since the start of the run.
    static double unscaledTime() { return unscaledTime_; }
    /// Scaled seconds of the current frame.
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Runtime only: starts a new frame that lasted `unscaledSeconds`.
    static void Advance(float unscaledSeconds);
    /// Runtime only: back to time zero.
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
};

}  // namespace engine
