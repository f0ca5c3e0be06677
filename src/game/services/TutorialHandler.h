#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The scene's chain of first-time hints. It runs while tutorialPrefs is 0 or less; the
/// handler of the scene loaded last is the Instance.
class TutorialHandler : public engine::Component {
public:
    TutorialHandler() { instance_.Reset(this); }
    /// The handler created last; null before the first and once it is gone.
    static TutorialHandler* Instance() { return instance_.Get(); }

    std::vector<engine::Ref<engine::GameObject>> tutorialObj;
    int indexer = 0;
    float waitTime = 0.2f;

    static void Describe(engine::TypeBuilder<TutorialHandler>& t);

    /// While the tutorial runs, schedules one showTutorial after `delay` seconds; each call
    /// schedules its own run.
    void showNextTutorial(float delay);
    /// Shows the next hint, or ends the tutorial when the list is used up; does nothing once the
    /// tutorial is over, whenever the run was scheduled. Runs from the schedule.
    void showTutorial();
    /// Hides every hint of this scene. Both this and showTutorial then raise the main menu's
    /// onUpdateCoins when a main menu exists, so its value displays redraw over the hints.
    void HideAllTutorials();

private:
    static inline engine::Ref<TutorialHandler> instance_;
};
