#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The versus screen: presents both contestants over 5.6 s, then asks the main menu to start
/// the gameplay scene.
class VSScreenHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerName;
    engine::Ref<engine::GameObject> enemyName;
    engine::Ref<engine::GameObject> VsText;
    engine::Ref<engine::GameObject> vs1;
    engine::Ref<engine::GameObject> vs2;

    static void Describe(engine::TypeBuilder<VSScreenHandler>& t);

    void Start() override;

    /// The presentation; ends by calling MainMenu::GamePlayScene.
    engine::Task ActivatePlayer();
};
