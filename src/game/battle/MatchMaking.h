#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/RandomNameGenerator.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The matching panel: shuffles the opponent's avatar, reveals a random name, shuffles the battle
/// location (stored as MapAreaCount) and finally shows the start button.
class MatchMaking : public engine::Component {
public:
    /// Index of the chosen opponent picture in "Avatar/"; 0 until a shuffle ends.
    static inline int32_t enemySelectedCount = 0;
    /// The opponent's display name; empty until a matching panel first starts.
    static inline std::string enemySelectedName;

    engine::Ref<engine::Image> enemyAvatar;
    /// Moved to its final height when the name is revealed.
    engine::Ref<engine::GameObject> VsArea;
    /// The location strip; hidden until the location shuffle begins.
    engine::Ref<engine::GameObject> mapArea;
    /// The strip's picture slots (at least 3); slot 0 receives each new picture.
    std::vector<engine::Ref<engine::Image>> maps;
    /// Hidden until the shuffles end.
    engine::Ref<engine::GameObject> StartBtn;
    /// The first label under enemyAvatar, found when the component starts.
    engine::Ref<engine::Text> enemyName;
    RandomNameGenerator randomName;

    // The shuffle state; ChooseMap reuses the counters once ChooseEnemy has finished with them.
    std::vector<engine::SpritePtr> AllAvatars;
    std::vector<engine::SpritePtr> AllMapAreas;
    /// The next picture index.
    int getSpCounnt = 0;
    /// The number of steps of the running shuffle.
    int duration = 0;
    /// The steps taken.
    int getSpCounnt1 = 0;

    static void Describe(engine::TypeBuilder<MatchMaking>& t);

    void Start() override;

    /// The number of pictures in the resource folder `folderPath` ("Avatar/").
    static int GetSpriteCount(const std::string& folderPath);
    /// The start button: logs "R<TotalGames>Scene_Selection_Start".
    void StartButtonClicked();
    /// The avatar shuffle, then the name; starts ChooseMap at its end.
    engine::Task ChooseEnemy();
    /// The location shuffle, then the start button.
    engine::Task ChooseMap();
};
