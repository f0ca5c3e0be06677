#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class MatchMaking;

/// A simple player for headless runs: from launch it accepts the privacy notice, then plays
/// `rounds` rounds (opens the matching, starts the battle, dresses every category of the dress
/// page and, after the toggle, of the make-up page, each in a random order with a random item,
/// asks for the result and closes the result panel). It taps widgets through the
/// real input path, a press in one frame and the release in the next, and waits for each screen
/// with a time limit. After each round it prints one line to stdout; a step it cannot take
/// prints the round and the reason to stderr and ends the run as failed.
class Autoplay {
public:
    /// `seed` drives the player's own choices (not the game's random source).
    Autoplay(int rounds, uint64_t seed);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// The poll step of a frame, after Input::BeginFrame: looks at the game and feeds input.
    void Poll();

    bool done() const { return failed_ || stage_ == Stage::Done; }
    bool failed() const { return failed_; }
    int roundsPlayed() const { return round_ - (stage_ == Stage::Done ? 0 : 1); }

private:
    enum class Stage { Launch, Menu, Matching, Versus, Dressing, Preview, Result, Back, Done };

    void Enter(Stage stage);
    /// Taps `object` when it can be tapped now and has held still since the last frame; false
    /// (and a note for the time-out message) otherwise.
    bool TryTap(engine::GameObject* object);
    /// Ends the run as failed when the current stage has waited longer than `seconds`.
    bool TimedOut(double seconds, std::string_view waitingFor);
    void Fail(const std::string& why);
    int Pick(int count);
    /// The shown category buttons of the current page, in a random order; false when none shows.
    bool PlanPage();

    /// The matching panel's controller, looked up again only when the one found last is gone
    /// or hidden: it is asked for on every frame of the search for a rival.
    MatchMaking* Matching();
    void StepMenu();
    void StepDressing();
    void StepResult();
    void Report();

    int rounds_;
    int round_ = 1;
    uint64_t random_;
    Stage stage_ = Stage::Launch;
    bool failed_ = false;
    double stageStart_ = 0;
    double nextActionAt_ = 0;
    std::optional<engine::Vector2> releaseAt_;
    engine::GameObject* steadyObject_ = nullptr;
    engine::Vector2 steadyPoint_{};
    std::string blocked_;
    engine::Ref<MatchMaking> matching_;

    // The dressing plan of the current page: indices into the round's category buttons, the next
    // to open first. Planned when the page is first looked at, after the toggle on the second.
    std::vector<int> pendingCategories_;
    bool pagePlanned_ = false;
    bool onMakeUpPage_ = false;
    bool wantItem_ = false;
    bool previewPressed_ = false;
    int verdict_ = 0;  // 1 win, -1 loss, 0 none yet
    int playerTotal_ = 0, opponentTotal_ = 0, reward_ = 0;
    engine::Connection winSubscription_, loseSubscription_;
};
