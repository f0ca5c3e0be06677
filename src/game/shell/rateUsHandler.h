#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/StoreSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The rate-us screen: five stars and a submit button. Four or five stars open the store page.
class rateUsHandler : public engine::Component {
public:
    /// The filled-star pictures, first star first; each star's parent carries an "onClick" tween.
    std::vector<engine::Ref<engine::GameObject>> rateStars;
    /// Index of the last star tapped, 0-based.
    int getIndexNumber = 0;
    /// Where the store page is; assets/StoreSettings when left empty.
    std::shared_ptr<StoreSettings> storeSettings;

    static void Describe(engine::TypeBuilder<rateUsHandler>& t);

    /// Shows the stored number of stars (nothing changes before a first rating).
    void OnEnable() override;

    /// A star's tap, with its 0-based index: exactly the stars up to it are shown.
    void setRating(int number);
    /// Stores the rating (stars = index + 1); four or five stars open the store page.
    void submitButton();

private:
    void ShowStar(size_t index);
};
