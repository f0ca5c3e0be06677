#pragma once

#include <vector>

#include "backends/software/DamageRegion.h"

namespace software {
class Framebuffer;
}

/// What the frame driver needs of a front end (headless, the desktop window, the browser
/// page). Every call comes from the frame thread, in this order within a frame: PollInput,
/// then (when WantsFrame) Present; ShouldClose and Wait between frames.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    /// Feeds the input that arrived since the last frame into engine::Input (which has just
    /// begun its frame) and keeps engine::Screen at the size frames are shown at.
    virtual void PollInput() = 0;
    /// Whether this frame is to be drawn and shown at all (not headless, not minimised).
    virtual bool WantsFrame() const = 0;
    /// Shows `frame`, whose boxes `changed` differ from the frame shown last (all of it after a
    /// resize or the first time); `changed` is empty when nothing did.
    virtual void Present(const software::Framebuffer& frame, const std::vector<software::PixelBox>& changed) = 0;
    /// The user or the system asked to close.
    virtual bool ShouldClose() const = 0;
    /// Waits about `seconds` between real-time frames (a front end may return sooner for input).
    virtual void Wait(double seconds) = 0;
};
