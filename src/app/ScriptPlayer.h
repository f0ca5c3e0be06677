#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/Script.h"
#include "engine/core/Math.h"

/// Plays a parsed script through the real input path, one action per frame: taps press in one
/// frame and release in the next, drags move the held pointer every frame, waits count unscaled
/// seconds. Each step prints one line of what it did to stdout; a step that cannot run prints
/// its line and the reason to stderr and ends the script as failed.
class ScriptPlayer {
public:
    /// Writes a screenshot of the frame to `file`; false with `error` when it cannot.
    using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;

    /// `name` is the script file as given, used in messages.
    ScriptPlayer(std::string name, std::vector<headless::ScriptStep> steps, ScreenshotWriter screenshot);

    /// The poll step of a frame, after Input::BeginFrame: feeds this frame's input.
    void Poll();
    /// The render step of a frame: takes a screenshot the script asked for.
    void Render();

    /// Every step has run, or one failed.
    bool done() const { return failed_ || next_ >= steps_.size(); }
    bool failed() const { return failed_; }
    /// The step running or about to run; null once done.
    const headless::ScriptStep* current() const { return done() ? nullptr : &steps_[next_]; }

private:
    enum class Phase { Start, Pressed, Dragging, Waiting, Shooting };
    /// Starts the current step; false when it waits for a later frame.
    bool StartStep(const headless::ScriptStep& step);
    bool ResolveTap(const headless::ScriptStep& step, engine::Vector2& point, std::string& note);
    void Finish();
    void Fail(const std::string& why);
    void Say(const std::string& what) const;

    std::string name_;
    std::vector<headless::ScriptStep> steps_;
    ScreenshotWriter screenshot_;
    size_t next_ = 0;
    Phase phase_ = Phase::Start;
    bool failed_ = false;
    double startedAt_ = 0;
    engine::Vector2 point_{}, from_{}, to_{};
};

/// A point in reference pixels (1080 x 1920, origin top-left) in screen pixels (origin
/// bottom-left) of the current screen.
engine::Vector2 ReferenceToScreen(float x, float y);
