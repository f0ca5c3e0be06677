#include "app/FrameDriver.h"

#include <algorithm>

#include "backends/software/SoftwareRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderFrame.h"

namespace {

// Frames longer than this (a breakpoint, a dragged window) count as this long, so the game
// does not jump ahead.
constexpr double kLongestFrame = 0.1;

}  // namespace

FrameDriver::FrameDriver(FrontEnd& frontEnd, software::SoftwareRenderer& renderer, Pacing pacing)
    : frontEnd_(frontEnd), renderer_(renderer), pacing_(pacing) {
    systems_.push_back(engine::Runtime::AddSystem(
        engine::FramePhase::Poll,
        [this] {
            engine::Input::BeginFrame();
            frontEnd_.PollInput();
        },
        -100));
    // Last of the render phase: screenshots and scripts look at the frame first.
    systems_.push_back(engine::Runtime::AddSystem(
        engine::FramePhase::Render, [this] { DrawAndPresent(); }, 1000));
}

FrameDriver::~FrameDriver() {
    for (int id : systems_) engine::Runtime::RemoveSystem(id);
}

float FrameDriver::NextStep() {
    if (pacing_.fixedStep) return *pacing_.fixedStep;
    const Clock::time_point now = Clock::now();
    double seconds = last_ ? std::chrono::duration<double>(now - *last_).count() : pacing_.framePeriod;
    last_ = now;
    return static_cast<float>(std::clamp(seconds, 0.0, kLongestFrame));
}

void FrameDriver::Step() {
    engine::Runtime::Frame(NextStep());
    ++frames_;
}

void FrameDriver::DrawAndPresent() {
    if (!frontEnd_.WantsFrame()) return;
    engine::RenderFrame(list_);  // at the screen size the front end keeps
    frontEnd_.Present(frame_, renderer_.RenderChanges(list_, frame_));
}

void FrameDriver::Run(const std::function<bool()>& keepGoing) {
    while (!frontEnd_.ShouldClose() && !engine::Application::quitRequested() && keepGoing()) {
        const Clock::time_point start = Clock::now();
        Step();
        if (pacing_.fixedStep) continue;
        // Presenting may already wait for the display; else hold to the frame period, waking
        // early for input.
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent < pacing_.framePeriod * 0.95) frontEnd_.Wait(pacing_.framePeriod - spent);
    }
}
