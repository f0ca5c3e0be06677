/*
 * Drives the game from a list of script steps by feeding pointer, text and key input into the
 * engine as a player would. Poll runs a small state machine: StartStep begins the step at next_,
 * and phase_ says what later frames still have to do for it. Finish moves on to the next step,
 * while Fail stops the script where it stands. Screenshots are split over the frame: Poll marks
 * the request and Render fulfils it, so Render has to run after Poll in the same frame for the
 * picture to show that frame.
 */
#include "app/ScriptPlayer.h"

#include <cstdio>

#include "app/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetQueries.h"

using headless::ScriptStep;
using Kind = ScriptStep::Kind;

namespace {

// Frame times are sums of float steps; a wait of exactly n steps must not take one more.
constexpr double kTimeSlack = 1e-6;

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string PointText(engine::Vector2 screen) {
    // Reported in reference pixels from the top-left, like screenshots and drag lines.
    double x = screen.x * kReferenceWidth / static_cast<double>(engine::Screen::width());
    // Screen y grows upward and reference y downward, hence the flip. On a 540 x 960 screen the
    // point (270, 720) gives x = 540 and y = (960 - 720) * 2 = 480, printed as "540,480".
    double y = (engine::Screen::height() - screen.y) * kReferenceHeight / static_cast<double>(engine::Screen::height());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f,%.0f", x, y);
    return buffer;
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
    // The walk starts at the object itself, so an object is within itself; a null object is within
    // nothing.
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Why no widget reading `label` can be tapped.
std::string WhyNoLabel(const std::string& label) {
    bool inactive = false, disabled = false;
    for (engine::Text* text : engine::Runtime::FindObjectsOfType<engine::Text>(true)) {
        if (text->text() != label) continue;
        const engine::GameObject* object = text->gameObject();
        if (!object->activeInHierarchy())
            inactive = true;
        else if (engine::Selectable::For(object))
            disabled = true;
    }
    // Several texts may carry the same label, so the closest miss is reported: an active but
    // unusable widget outranks an inactive one. An active text that belongs to no selectable falls
    // through to the last message.
    if (disabled) return "the widget reading \"" + label + "\" is not interactable";
    if (inactive) return "the widget reading \"" + label + "\" is not active";
    return "no active widget reads \"" + label + "\"";
}

}  // namespace

engine::Vector2 ReferenceToScreen(float x, float y) {
    // The inverse of PointText apart from its rounding: on a 540 x 960 screen, reference (540,
    // 480) becomes x = 270 and y = 960 - 240 = 720.
    float sx = x * engine::Screen::width() / static_cast<float>(kReferenceWidth);
    float sy = engine::Screen::height() - y * engine::Screen::height() / static_cast<float>(kReferenceHeight);
    return {sx, sy};
}

ScriptPlayer::ScriptPlayer(std::string name, std::vector<ScriptStep> steps, ScreenshotWriter screenshot)
    : name_(std::move(name)), steps_(std::move(steps)), screenshot_(std::move(screenshot)) {}

void ScriptPlayer::Say(const std::string& what) const {
    // Reads the line number from the step at next_, so it must be called before Finish moves on.
    std::printf("[%8.3f s] line %d: %s\n", engine::Time::unscaledTime(), steps_[next_].line, what.c_str());
    std::fflush(stdout);
}

void ScriptPlayer::Fail(const std::string& why) {
    const ScriptStep& step = steps_[next_];
    std::fprintf(stderr, "%s:%d: %s: %s\n", name_.c_str(), step.line, step.source.c_str(), why.c_str());
    std::fflush(stderr);
    // next_ stays on the failed step, while done() turns true through this flag, so neither Poll
    // nor Render does anything more.
    failed_ = true;
}

void ScriptPlayer::Finish() {
    // May step past the last entry, which is how done() learns that the script is over.
    ++next_;
    phase_ = Phase::Start;
}

bool ScriptPlayer::ResolveTap(const ScriptStep& step, engine::Vector2& point, std::string& note) {
    engine::GameObject* object = nullptr;
    if (step.kind == Kind::Tap) {
        object = engine::Runtime::Find(step.text);
        if (!object) {
            Fail(engine::Runtime::FindIncludingInactive(step.text) ? "the object is not active" : "no such object");
            return false;
        }
        // An object without a selectable passes this check, so a script can also tap plain images
        // or sprites.
        if (engine::Selectable::For(object) && !engine::IsInteractable(object)) {
            Fail("the object is not interactable");
            return false;
        }
    } else {
        object = engine::FindWidgetByLabel(step.text);
        if (!object) {
            Fail(WhyNoLabel(step.text));
            return false;
        }
    }
    std::optional<engine::Rect> rect = engine::ScreenRectOf(object);
    if (!rect) {
        Fail("the object is neither a widget nor a sprite, so it has no place on the screen");
        return false;
    }
    point = rect->center();
    // Points exactly on the border still count as on the screen.
    if (point.x < 0 || point.y < 0 || point.x > engine::Screen::width() || point.y > engine::Screen::height()) {
        Fail("its centre (" + PointText(point) + ") is off the screen");
        return false;
    }
    // A cover (a popup, a fade) would take the tap; say so, since the script may then go astray.
    if (object->GetComponent<engine::RectTransform>()) {
        // This affects just the printed note; the tap is sent either way. Kinship in either
        // direction counts as a hit, be it a label inside the button or a parent that catches the
        // pointer for its child.
        engine::GameObject* hit = engine::EventSystem::RaycastAt(point);
        if (!hit)
            note = " (nothing there catches the pointer)";
        else if (!IsWithin(hit, object) && !IsWithin(object, hit))
            note = " (the pointer lands on " + hit->Path() + ")";
    }
    if (step.kind == Kind::TapLabel) note = " = " + object->Path() + note;
    return true;
}

void ScriptPlayer::Poll() {
    // Within this loop, continue lets the script go on in the same frame, and return leaves the
    // rest to a later one.
    while (!done()) {
        const ScriptStep& step = steps_[next_];
        const double now = engine::Time::unscaledTime();
        switch (phase_) {
            case Phase::Start:
                if (!StartStep(step)) return;
                continue;
            case Phase::Pressed:
                // Releases where the press happened, one frame later, then gives up the frame so
                // that the next step's press cannot share it.
                engine::Input::FeedPointerButton(point_, false);
                Finish();
                return;
            case Phase::Dragging: {
                // The fraction of the drag that has passed: 0.25 s into a 0.5 s drag gives t =
                // 0.5, halfway between the ends. A drag of zero seconds counts as complete, which
                // avoids dividing by zero, and releases in the frame after the press.
                double t = step.seconds > 0 ? (now - startedAt_) / step.seconds : 1;
                if (t + kTimeSlack >= 1) {
                    engine::Input::FeedPointerButton(to_, false);
                    Finish();
                } else {
                    engine::Input::FeedPointerMove(from_ + (to_ - from_) * static_cast<float>(t));
                }
                return;
            }
            case Phase::Waiting:
                // The step after a finished wait starts in this same frame, so waiting costs no
                // extra frame.
                if (now - startedAt_ + kTimeSlack < step.seconds) return;
                Finish();
                continue;
            // Holds the script until Render has taken the picture and called Finish.
            case Phase::Shooting: return;
        }
    }
}

// Returns true just for a wait, which feeds no input; Poll then checks it at once, so a wait of
// zero seconds ends in the frame it began.
bool ScriptPlayer::StartStep(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Tap:
        case Kind::TapLabel: {
            std::string note;
            // Fail has already been called here, so the false result ends the script, not just the
            // frame.
            if (!ResolveTap(step, point_, note)) return false;
            engine::Input::FeedPointerButton(point_, true);
            Say((step.kind == Kind::Tap ? "tap " : "tap-label ") + step.text + note + " at " + PointText(point_));
            phase_ = Phase::Pressed;
            return false;
        }
        case Kind::Drag:
            from_ = ReferenceToScreen(step.x1, step.y1);
            to_ = ReferenceToScreen(step.x2, step.y2);
            engine::Input::FeedPointerButton(from_, true);
            startedAt_ = engine::Time::unscaledTime();
            Say("drag from " + PointText(from_) + " to " + PointText(to_) + " over " + Number(step.seconds) + " s");
            phase_ = Phase::Dragging;
            return false;
        case Kind::Type:
            engine::Input::FeedText(step.text);
            Say("type \"" + step.text + "\"");
            Finish();
            return false;
        case Kind::Key: {
            using KeyName = ScriptStep::KeyName;
            engine::Key key = step.key == KeyName::Enter       ? engine::Key::Enter
                              : step.key == KeyName::Backspace ? engine::Key::Backspace
                                                               : engine::Key::Escape;
            engine::Input::FeedKey(key);
            Say(std::string("key ") + (key == engine::Key::Enter       ? "enter"
                                       : key == engine::Key::Backspace ? "backspace"
                                                                       : "escape"));
            Finish();
            return false;
        }
        case Kind::Wait:
            startedAt_ = engine::Time::unscaledTime();
            Say("wait " + Number(step.seconds) + " s");
            phase_ = Phase::Waiting;
            return true;
        case Kind::Background:
            engine::Application::NotifyFocus(false);
            engine::Application::NotifyPause(true);
            Say("background: focus lost, paused");
            Finish();
            return false;
        case Kind::Foreground:
            // Mirrors the background step in reverse order: the game resumes first and regains
            // focus second.
            engine::Application::NotifyPause(false);
            engine::Application::NotifyFocus(true);
            Say("foreground: resumed, focus regained");
            Finish();
            return false;
        case Kind::Screenshot: phase_ = Phase::Shooting; return false;
        case Kind::Quit:
            engine::Application::Quit();
            Say("quit");
            Finish();
            return false;
    }
    return false;
}

void ScriptPlayer::Render() {
    if (done() || phase_ != Phase::Shooting) return;
    std::string error;
    // An empty writer leaves the error text empty, which selects the general message below.
    if (!screenshot_ || !screenshot_(steps_[next_].text, error)) {
        Fail(error.empty() ? "no screenshots in this run" : error);
        return;
    }
    Say("screenshot " + steps_[next_].text);
    Finish();
}
