/*
 * Puts items on and takes them off through GameManager::ChangeDressUpItems and checks everything
 * that has to change together: the slot's picture and score, the worn marks, the default body part
 * and the particle effect. The argument is a one-based item number in the category opened last,
 * and 0 means take off, so each test calls Open first. GameManager::currentItemData is shared
 * state that outlasts a take-off.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/wardrobe/RoundFixture.h"

namespace {

class DressUpItemTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // Categories are addressed by their position here, from 0 for Hats to 5 for Shoes. Only
        // the first two are given an effect offset.
        Build({{"Hats", 6, {0.5f, 3, 0}}, {"Wigs", 4, {0, 4, 0}}, {"Tops", 3}, {"Bags", 3}, {"Rings", 3}, {"Shoes", 3}});
        Step();
    }
    engine::ParticleSystem* Effect(const std::string& name) {
        return Find("Particles/" + name)->GetComponent<engine::ParticleSystem>();
    }
    static std::vector<bool> Worn(const ItemInfoForUnlock& category) {
        std::vector<bool> worn;
        for (const ItemData& item : category.itemsInfo) worn.push_back(item.isClicked);
        return worn;
    }
};

TEST_F(DressUpItemTest, PuttingOnAgainReplacesTheItemAndPlaysTheEffectAtTheSlotPlusTheOffset) {
    Open(0);
    // Number 3 is the item at index 2, whose score is 12.
    GameManager::ChangeDressUpItems(3);
    EXPECT_EQ(Category(0).itemsInfo[2].itemSprite, SlotPicture(0)->sprite());
    EXPECT_EQ(12, Slot(0)->score);

    GameManager::ChangeDressUpItems(5);
    const ItemData& fifth = Category(0).itemsInfo[4];
    EXPECT_EQ(fifth.itemSprite, SlotPicture(0)->sprite());
    EXPECT_EQ(fifth.itemPoints, Slot(0)->score);
    // Exactly one mark remains: putting on the fifth item must clear that of the third.
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, false}), Worn(Category(0)));
    // The addresses are compared, so currentItemData must point into the category's own list and
    // not at a copy.
    EXPECT_EQ(&fifth, GameManager::currentItemData);

    const engine::Vector3 expected = kCharacterAt + engine::Vector3{0.5f, 3, 0};
    EXPECT_EQ(expected, Effect("Hats")->transform().position());
    EXPECT_TRUE(Effect("Hats")->isPlaying());

    // The same item again: the effect is placed and played once more.
    Effect("Hats")->Stop();
    Effect("Hats")->Clear();
    // Moving the effect far away first means that the old position cannot satisfy the check below.
    Effect("Hats")->transform().position({-9, -9, 0});
    GameManager::ChangeDressUpItems(5);
    EXPECT_EQ(expected, Effect("Hats")->transform().position());
    EXPECT_TRUE(Effect("Hats")->isPlaying());
    EXPECT_EQ(fifth.itemPoints, Slot(0)->score);
}

TEST_F(DressUpItemTest, TheEffectOffsetGrowsWithTheCloseUpZoomSoItLandsOnTheSameSpotOfTheCharacter) {
    // The make-up close-up: the character twice as large and moved down.
    Find("Character")->transform().localScale({2, 2, 1});
    Find("Character")->transform().position({0, -5, 0});
    Open(0);
    GameManager::ChangeDressUpItems(1);
    // An offset added without the scale would land at (0.5, -2) instead.
    EXPECT_EQ((engine::Vector3{1, 1, 0}), Effect("Hats")->transform().position()) << "(0, -5) + 2 x (0.5, 3)";
}

TEST_F(DressUpItemTest, TakingOffAnEmptySlotShowsTheDefaultPartAndMarksNothing) {
    // The default part is hidden by hand, so it is the take-off that must show it again, even with
    // nothing worn.
    Find("Character/Default1")->SetActive(false);
    Open(1);
    GameManager::ChangeDressUpItems(0);
    EXPECT_EQ(nullptr, SlotPicture(1)->sprite());
    EXPECT_EQ(0, Slot(1)->score);
    EXPECT_TRUE(Find("Character/Default1")->activeSelf());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Worn(Category(1)));
    EXPECT_FALSE(Effect("Wigs")->isPlaying()) << "a take-off plays no effect";
}

TEST_F(DressUpItemTest, TheDefaultPartHidesWhileAnItemIsWornAndReturnsOnTakeOff) {
    Open(1);
    GameManager::ChangeDressUpItems(2);
    EXPECT_FALSE(Find("Character/Default1")->activeSelf());
    const ItemData* putOn = GameManager::currentItemData;
    GameManager::ChangeDressUpItems(0);
    EXPECT_TRUE(Find("Character/Default1")->activeSelf());
    EXPECT_EQ(nullptr, SlotPicture(1)->sprite());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Worn(Category(1)));
    EXPECT_EQ(putOn, GameManager::currentItemData) << "a take-off leaves the item last put on";

    // Resetting brings the default back for the open category only.
    GameManager::ChangeDressUpItems(1);
    // Category 1 still wears its item when category 0 opens, so a reset now must leave Default1
    // hidden.
    Open(0);
    GameManager::onResetItems(1);
    EXPECT_FALSE(Find("Character/Default1")->activeSelf());
}

TEST_F(DressUpItemTest, AnEventForAnotherCategoryLeavesTheSlotAlone) {
    Open(5);
    GameManager::ChangeDressUpItems(2);
    const engine::SpritePtr worn = SlotPicture(5)->sprite();
    // A null sprite here would let the comparison below pass without proving anything.
    ASSERT_NE(nullptr, worn);

    Open(2);
    // Both a put-on and a take-off run in category 2, since either could wrongly reach the slot of
    // category 5.
    GameManager::ChangeDressUpItems(1);
    GameManager::ChangeDressUpItems(0);
    EXPECT_EQ(worn, SlotPicture(5)->sprite());
    EXPECT_EQ(11, Slot(5)->score);
    EXPECT_TRUE(Category(5).itemsInfo[1].isClicked);
}

}  // namespace
