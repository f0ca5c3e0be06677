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
#include "game/wardrobe/OutfitScorer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DressUpItem;

/// The scorer of one character of the gameplay scene (the player's or the opponent's): it
/// dresses the opponent at random, turns an outfit into per-slot points, reveals the total item
/// by item with flying copies, and poses the opponent after the verdict. The result sequence
/// drives it.
class ScoreHandler : public OutfitScorer {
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
    /// Where the character steps to for its reveal: the middle of its own half of the stage, so
    /// that it grows there without covering the other character.
    engine::Vector3 revealSpot{};
    /// Where each slot's item sits on the character (local units, index-aligned with
    /// dressUpSp); the copies and the points labels start there. A missing entry is the slot's
    /// own position.
    std::vector<engine::Vector2> slotAnchors;
    /// The "+N" label of a counted slot; made under popupParent, it rises from its item and flies
    /// into TotalScoreText.
    engine::TemplateRef pointsPopup;
    /// The full-screen widget the points labels are made under (lower-left origin).
    engine::Ref<engine::GameObject> popupParent;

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
    /// The reveal of this character's own slots: RevealTotal(SlotPoints()).
    engine::Task CalculateFinalScore();
    /// The reveal of `slotPoints` (one entry per slot, 0 for a slot that does not count): zoom
    /// in, then per batch of four slots the counted copies fly to TotalScoreText and the label
    /// shows the new total, then zoom back. Run it from the result sequence's component; the
    /// zooms run on this one.
    engine::Task RevealTotal(std::vector<int32_t> slotPoints);
    /// What each slot adds to the total: its score when its renderer shows a picture, else 0.
    std::vector<int32_t> SlotPoints() const;
    /// Poses the character after the verdict, `isWon` from its own point of view: larger and in
    /// front at the centre, or smaller and pushed aside.
    void WinSituation(bool isWon);

    /// Where the copies fly to, in world units: TotalScoreText's position, carried from canvas
    /// units through the main camera when the label is a widget.
    engine::Vector3 LabelWorldPosition() const;
    /// Where slot `index`'s item sits in the world now (its renderer's position plus its anchor).
    engine::Vector3 SlotWorldPosition(size_t index) const;

private:
    void ShiftSortingOrders(int by);
    engine::Vector2 LabelCanvasPosition() const;
    engine::GameObject* MakePointsPopup(int32_t points) const;
    /// Writes `shown` on TotalScoreText when it reads otherwise.
    void ShowTotal(int32_t shown);
    static void PlayPopSound();
};
