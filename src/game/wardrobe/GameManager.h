#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/ItemData.h"
#include "game/wardrobe/ItemInfoForUnlock.h"
#include "game/wardrobe/OutfitScorer.h"
#include "game/wardrobe/WardrobeEvents.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ParticleManager;

/// The controller of one dress-up round in the gameplay scene: it prepares the round, opens
/// categories, switches between the dress and make-up pages, and is the hub of the round's
/// static events (item buttons, outfit slots, the grid and the value displays never call each
/// other). It attaches no button listeners; the scene wires its buttons to the operations.
class GameManager : public engine::Singleton<GameManager> {
public:
    /// Background an item button shows while its item is the one put on.
    engine::SpritePtr chooseSprite;
    /// Odd: dress page, even: make-up page. 1 when the round starts.
    int methodInvocationCount = 0;
    /// The category button bar; carries the designer tween "BtnsCome".
    engine::Ref<engine::GameObject> btnsGrid;
    /// The wardrobe categories by category index.
    std::vector<std::shared_ptr<ItemInfoForUnlock>> itemInfo;
    /// The category buttons in bar order: 0..6 dress page, 7 and above make-up page.
    std::vector<engine::Ref<engine::GameObject>> dressUpBtns;
    /// One location title per battle location (index = MapAreaCount).
    std::vector<engine::Ref<engine::GameObject>> BGTitles;
    engine::Ref<ParticleManager> particleManager;
    engine::Ref<OutfitScorer> playerScore;
    engine::Ref<OutfitScorer> enemyScore;

    // The round's state lives in RoundState; these names forward to it.
    /// Index of the open category; kept from one round to the next.
    static inline int& DressID = RoundState::Current().dressID;
    /// The open category's asset; null until a category is opened in this round.
    static inline std::shared_ptr<ItemInfoForUnlock>& currentItemInfo = RoundState::Current().currentItemInfo;
    /// The item last put on; null after an opening, a page switch or the end of dressing.
    /// Points into currentItemInfo's list, which is only reordered when a category opens.
    static inline ItemData*& currentItemData = RoundState::Current().currentItemData;

    // The wardrobe's broadcasts under their usual names; they live in WardrobeEvents.
    static inline engine::Event<>& onUpdateCoins = WardrobeEvents::onUpdateCoins;
    static inline engine::Event<>& RestSprites = WardrobeEvents::RestSprites;
    static inline engine::Event<int>& UpdateDressUpItem = WardrobeEvents::UpdateDressUpItem;
    static inline engine::Event<int>& onResetItem = WardrobeEvents::onResetItem;
    static inline engine::Event<int>& onDressUp = WardrobeEvents::onDressUp;

    static void Describe(engine::TypeBuilder<GameManager>& t);

    void OnEnable() override;
    void Start() override;

    /// Writes 1 to the unlock key of every item of every category.
    void UnlockAllItems();
    /// Opens category `id`: the grid is shown and filled with the category's items.
    void dressUpEventCalling(int id);
    /// Switches between the dress and the make-up page of the category bar.
    void ToggleButtonStates();
    /// Hides every tutorial hint and schedules the next one after 0.2 s.
    void adjustTutorial();
    /// Ends the dressing phase (the result sequence starts).
    void PreviewResult();
    /// Leaves the round for the main menu, logging "Back_button_Click".
    void ExitGamePlay();
    /// Starts loading the main menu (build index 1); the round is abandoned.
    void MainMenu();

    /// An item button was tapped: haptic, selection marks cleared, the open category's slot
    /// puts item `id` on (0 takes it off).
    static void ChangeDressUpItems(int id);
    /// Raises onResetItem(id).
    static void onResetItems(int id);
    /// Raises onUpdateCoins.
    static void callBackEvents();
    /// Forgets the item last put on.
    static void resetValues();
    /// How many pictures lie in the resource folder `folderPath` ("Btn/3/"); 0 for none.
    static int GetSpriteCount(const std::string& folderPath);

    /// The category asset at `index`; null when there is none there.
    ItemInfoForUnlock* Category(int index) const;
};
