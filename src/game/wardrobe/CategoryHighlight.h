#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Marks the open category on the category bar: the mark of `GameManager::DressID` shows while
/// the item grid is open, every other mark is hidden.
class CategoryHighlight : public engine::Component {
public:
    /// One mark per category, in category order (a glow behind each bar button).
    std::vector<engine::Ref<engine::GameObject>> marks;
    /// The item grid panel.
    engine::Ref<engine::GameObject> grid;

    static void Describe(engine::TypeBuilder<CategoryHighlight>& t);

    void Update() override;
    /// The category whose mark shows, or -1.
    int marked() const { return marked_; }

private:
    int marked_ = -2;
};
