#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

/// A simple player for headless runs: from launch it accepts the privacy notice, then plays
/// `rounds` rounds (opens the matching, starts the battle, opens a few categories and puts on
/// random items, asks for the result and closes the result panel). It taps widgets through the
/// real input path, a press in one frame and the release in the next, and waits for each screen
/// with a time limit. After each round it prints one line to stdout; a step it cannot take
/// prints the round and the reason to stderr and ends the run as failed.
class Autoplay {
public:
    /// `seed` drives the player's own choices (not the game's random source).
    Autoplay(int rounds, uint64_t seed);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// The poll step of a frame, after Input::BeginFrame: looks at the game and feeds input.
    void Poll();

    bool done() const { return failed_ || stage_ == Stage::Done; }
    bool failed() const { return failed_; }
    int roundsPlayed() const { return round_ - (stage_ == Stage::Done ? 0 : 1); }

private:
    enum class Stage { Launch, Menu, Matching, Versus, Dressing, Preview, Result, Back, Done };
    /// How many categories a round opens.
    static constexpr int kCategoriesPerRound = 3;

    void Enter(Stage stage);
    /// Taps `object` when it can be tapped now and has held still since the last frame; false
    /// (and a note for the time-out message) otherwise.
    bool TryTap(engine::GameObject* object);
    /// Ends the run as failed when the current stage has waited longer than `seconds`.
    bool TimedOut(double seconds, const std::string& waitingFor);
    void Fail(const std::string& why);
    int Pick(int count);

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

    int categoriesOpened_ = 0;
    bool wantItem_ = false;
    bool previewPressed_ = false;
    int verdict_ = 0;  // 1 win, -1 loss, 0 none yet
    int playerTotal_ = 0, opponentTotal_ = 0, reward_ = 0;
    uint64_t winSubscription_ = 0, loseSubscription_ = 0;
};
