#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/TemplateRef.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/charTypes.h"
#include "game/wardrobe/ItemInfoForUnlock.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DressUpItem;

/// The scorer of one character of the gameplay scene (the player's or the opponent's): it
/// dresses the opponent at random, turns an outfit into per-slot points, reveals the total item
/// by item with flying copies, and poses the opponent after the verdict. The result sequence
/// drives it.
class ScoreHandler : public engine::Component {
public:
    charTypes charType = charTypes::player;
    /// Opponent only: the category of each outfit slot, index-aligned with dressUpSp.
    std::vector<std::shared_ptr<ItemInfoForUnlock>> itemsInfo;
    /// Every renderer of the character (fading and draw-order shifts).
    std::vector<engine::Ref<engine::SpriteRenderer>> AllSps;
    /// One renderer per outfit slot, index-aligned with score.
    std::vector<engine::Ref<engine::SpriteRenderer>> dressUpSp;
    /// Points of each slot.
    std::vector<int32_t> score;
    /// Player only: the outfit slots as found when scored.
    std::vector<engine::Ref<DressUpItem>> dressUpItems;
    /// The total revealed so far.
    int32_t totalScore = 0;
    /// The character's name plate.
    engine::Ref<engine::GameObject> nameCanvas;
    /// Shows the total; the copies fly to where it stands.
    engine::Ref<engine::Text> TotalScoreText;
    /// The flying copy, made once per counted slot.
    engine::TemplateRef itemTemplate;
    /// Shapes the flight on 0..1 (its values are clamped to 0..1).
    engine::AnimationCurve movementCurve;
    engine::Vector3 oldScale{1, 1, 1};
    engine::Vector3 oldPosition{};

    static void Describe(engine::TypeBuilder<ScoreHandler>& t);

    void OnEnable() override;

    /// Opponent only: draws one item per category into the slots, fills score with each item's
    /// points minus 1, resets totalScore and makes the character transparent (getAllSps).
    void randomizeCharacter();
    /// Refills AllSps with every renderer of the character, inactive ones included, in
    /// hierarchy order, and sets each one's alpha to 0.
    void getAllSps();
    /// Lowers the sorting order of every renderer in AllSps by 1.
    void SetEnemySortingOrder();
    /// Shows nameCanvas; for the player also appends each active outfit slot's points plus
    /// one bonus of 0..3 (drawn once) to score, and resets totalScore.
    void calculateScore();
    /// Fades every renderer in AllSps to opaque over `duration` seconds.
    engine::Task FadeInSprites(float duration);
    /// Zooms the character to the centre (moveIn) or back to oldScale/oldPosition; takes one
    /// frame plus 1.25 s in, one frame plus 1 s back.
    engine::Task ZoomCharacter(bool moveIn);
    /// The reveal: zoom in, then per batch of four slots the counted copies fly to
    /// TotalScoreText and the label shows the new total, then zoom back. Run it from the result
    /// sequence's component; the zooms run on this one.
    engine::Task CalculateFinalScore();
    /// Poses the character after the verdict, `isWon` from its own point of view: larger and in
    /// front at the centre, or smaller and pushed aside.
    void WinSituation(bool isWon);

    /// Where the copies fly to, in world units: TotalScoreText's position, carried from canvas
    /// units through the main camera when the label is a widget.
    engine::Vector3 LabelWorldPosition() const;

private:
    void ShiftSortingOrders(int by);
};
