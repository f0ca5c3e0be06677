#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/RandomNameGenerator.h"
#include "game/state/RoundState.h"

namespace engine {
template <class T>
class TypeBuilder;
class RectTransform;
}  // namespace engine

/// The matching panel: shuffles the opponent's avatar, reveals a random name, shuffles the battle
/// location (stored as MapAreaCount) and finally shows the start button. Every opening of the
/// panel runs a whole search from its laid-out look; a search cut short by hiding the panel
/// stores no location.
class MatchMaking : public engine::Component {
public:
    /// Index of the chosen opponent picture in "Avatar/"; 0 until a shuffle ends (kept in
    /// RoundState).
    static inline int32_t& enemySelectedCount = RoundState::Current().enemySelectedCount;
    /// The opponent's display name; empty until a matching panel first starts (kept in
    /// RoundState).
    static inline std::string& enemySelectedName = RoundState::Current().enemySelectedName;

    engine::Ref<engine::Image> enemyAvatar;
    /// Moved to its final height when the name is revealed.
    engine::Ref<engine::GameObject> VsArea;
    /// The location strip; hidden until the location shuffle begins.
    engine::Ref<engine::GameObject> mapArea;
    /// The strip's picture slots (at least 3); slot 0 receives each new picture.
    std::vector<engine::Ref<engine::Image>> maps;
    /// Hidden until the shuffles end.
    engine::Ref<engine::GameObject> StartBtn;
    /// Marks the chosen location once the shuffle stops: a glow around slot 0, and a label
    /// with the location's name from `mapNames` (by picture index). Hidden until then.
    engine::Ref<engine::GameObject> chosenGlow;
    engine::Ref<engine::Text> chosenMapLabel;
    std::vector<std::string> mapNames;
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

    void OnEnable() override;
    void Start() override;
    /// Begins the search that the panel's latest opening asked for.
    void Update() override;

    /// The number of pictures in the resource folder `folderPath` ("Avatar/").
    static int GetSpriteCount(const std::string& folderPath);
    /// The start button: logs "R<TotalGames>Scene_Selection_Start".
    void StartButtonClicked();
    /// The avatar shuffle, then the name; starts ChooseMap at its end.
    engine::Task ChooseEnemy();
    /// The location shuffle, then the start button.
    engine::Task ChooseMap();

private:
    /// The look the panel was laid out with, put back before every search.
    struct LaidOut {
        bool nameShown = false, mapAreaShown = false, startShown = false, glowShown = false, chosenNameShown = false;
        engine::Vector2 vsAreaPosition{};
        std::vector<engine::SpritePtr> mapPictures;
    };

    engine::RectTransform* VsAreaRect() const;
    void RememberLayout();
    void RestoreLayout();
    void ShowChosenMap(int index);
    /// Draws the first name and starts the avatar shuffle from the laid-out look.
    void BeginSearch();

    LaidOut laidOut_;
    // Set by each opening; the search then begins in the panel's next update, so the tree is
    // never changed from inside its own activation.
    bool searchDue_ = false;
};
