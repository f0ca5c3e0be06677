#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The marked actions a designer can attach to a button through AdsCallingHelper.
enum class callingChecks : int32_t {
    check1 = 0,  ///< logs "R" + TotalGames + "Start_Button_Click"
    check2 = 1,
    check3 = 2,
    check4 = 3,  ///< leaves the gameplay scene (GameManager.ExitGamePlay)
    check5 = 4,
    check6 = 5,
};

/// Put on a button by designers: each click also runs the marked action `currentCheck`, once
/// the first-time tutorial is over. Without a button on its object it never acts.
class AdsCallingHelper : public engine::Component {
public:
    callingChecks currentCheck = callingChecks::check1;
    engine::Ref<engine::Button> touchedBtn;

    static void Describe(engine::TypeBuilder<AdsCallingHelper>& t);

    void Start() override;

    /// Runs the action of `checks`; nothing while tutorialPrefs is 0.
    void CheckMarkedAds(callingChecks checks);
};
