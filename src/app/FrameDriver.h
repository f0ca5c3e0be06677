#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/FrontEnd.h"
#include "backends/software/Framebuffer.h"
#include "engine/render/DrawList.h"

namespace software {
class SoftwareRenderer;
}

/// Runs the game's frames over one front end. A frame, in order: the front end's input, the
/// fixed steps, update, late update and timed sequences (engine::Runtime::Frame), then the
/// layout and draw list, drawing what changed, and presenting it. The desktop loop calls Run;
/// a host that owns the loop (the browser) calls Step once per frame.
class FrameDriver {
public:
    /// A fixed step advances the game by that much each frame without waiting (headless, or a
    /// window that plays by itself); without one a frame lasts as long as it really took, and
    /// Run holds frames to `framePeriod`.
    struct Pacing {
        std::optional<float> fixedStep;
        double framePeriod = 1.0 / 60.0;
    };

    FrameDriver(FrontEnd& frontEnd, software::SoftwareRenderer& renderer, Pacing pacing);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// Runs one frame.
    void Step();
    /// Steps until the front end closes, the game quits or `keepGoing` returns false (asked
    /// before every frame); between real-time frames waits out the rest of the frame period.
    void Run(const std::function<bool()>& keepGoing);
    int64_t frames() const { return frames_; }

private:
    using Clock = std::chrono::steady_clock;
    float NextStep();
    void DrawAndPresent();

    FrontEnd& frontEnd_;
    software::SoftwareRenderer& renderer_;
    Pacing pacing_;
    std::vector<int> systems_;
    engine::DrawList list_;
    software::Framebuffer frame_;
    std::optional<Clock::time_point> last_;
    int64_t frames_ = 0;
};
