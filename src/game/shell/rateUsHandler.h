#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/shell/StoreSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The rate-us screen: five stars and a submit button. What the stars show is what Submit
/// stores: the screen opens on the stored rating, and Submit stays disabled until a star is
/// chosen. Four or five stars open the store page.
class rateUsHandler : public engine::Component {
public:
    /// The filled-star pictures, first star first; each star's parent carries an "onClick" tween.
    std::vector<engine::Ref<engine::GameObject>> rateStars;
    /// Index of the chosen star, 0-based (the stored rating's when the screen opens).
    int getIndexNumber = 0;
    /// The submit button: disabled (and dimmed) while no star is chosen. May be empty.
    engine::Ref<engine::Button> submitBtn;
    /// Where the store page is; assets/StoreSettings when left empty.
    std::shared_ptr<StoreSettings> storeSettings;

    static void Describe(engine::TypeBuilder<rateUsHandler>& t);

    /// Shows exactly the stored number of stars and makes that rating the current choice;
    /// before a first rating no star shows and Submit is disabled.
    void OnEnable() override;

    /// A star's tap, with its 0-based index: exactly the stars up to it are shown.
    void setRating(int number);
    /// Stores the chosen rating (stars = index + 1); four or five stars open the store page.
    /// Does nothing while no star is chosen.
    void submitButton();
    /// Whether a star is chosen, so that Submit stores it.
    bool hasChoice() const { return hasChoice_; }

private:
    void ShowStar(size_t index);
    void ShowStarsUpTo(int index);
    void SetChoice(bool chosen);

    bool hasChoice_ = false;
};
