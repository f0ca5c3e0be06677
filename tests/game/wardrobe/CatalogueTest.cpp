/*
 * Tests the wardrobe category assets: loading them from JSON, shuffling their items once in a
 * round, clearing the worn marks and reading an item's saved unlock value. Most tests write a
 * small generated category and load it through the asset database; one reads the real content
 * instead. An item's prefsID serves as its identity, so the helpers compare lists of ids to see
 * whether the order changed. The isShuffeled flag decides whether a shuffle does anything, and
 * callers reset it to start a new round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/DataAsset.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/ItemInfoForUnlock.h"
#include "support/EngineTest.h"

namespace {

class CatalogueTest : public EngineTest {
protected:
    /// A category asset named `name` with `count` items, prefsID 0..count-1.
    std::shared_ptr<ItemInfoForUnlock> Category(const std::string& name, int count) {
        std::string items;
        for (int i = 0; i < count; ++i) {
            if (i) items += ",";
            // Points are 10 plus the id, so a test can tell after a shuffle whether an item's
            // fields stayed together. Items start clicked and unlocked, so clearing a mark, or
            // loading a lock state other than the default, is visible.
            items += R"({"prefsID": )" + std::to_string(i) + R"(, "itemPoints": )" + std::to_string(10 + i) +
                     R"(, "itemUnlockGems": 0, "isClicked": true, "isItemLocked": false, "itemSprite": null,
                        "ItemBtnSprite": null})";
        }
        WriteContent("assets/" + name + ".json", R"({"type": "ItemInfoForUnlock", "name": ")" + name + R"(",
            "ItemID": 3, "isShuffeled": false, "showThis": true, "min": 150, "max": 400, "minScore": 20,
            "maxScore": 60, "offset": [0.0, 0.62, 0.0], "itemsInfo": [)" + items + "]}");
        auto asset = engine::AssetDatabase::Load<ItemInfoForUnlock>(name);
        EXPECT_TRUE(asset) << name;
        return asset;
    }
    static std::vector<int> Order(const ItemInfoForUnlock& c) {
        std::vector<int> ids;
        for (const ItemData& item : c.itemsInfo) ids.push_back(item.prefsID);
        return ids;
    }
    static std::vector<int> Identity(int n) {
        std::vector<int> ids(n);
        for (int i = 0; i < n; ++i) ids[i] = i;
        return ids;
    }
};

TEST_F(CatalogueTest, AnAssetLoadsWithItsNameAndEveryAuthoredField) {
    auto hats = Category("Hats", 2);
    ASSERT_TRUE(hats);
    EXPECT_EQ(hats->name, "Hats");
    EXPECT_EQ(hats->ItemID, 3);
    EXPECT_TRUE(hats->showThis);
    EXPECT_EQ(hats->min, 150);
    EXPECT_EQ(hats->maxScore, 60);
    EXPECT_FLOAT_EQ(hats->offset.y, 0.62f);
    ASSERT_EQ(hats->itemsInfo.size(), 2u);
    EXPECT_EQ(hats->itemsInfo[1].itemPoints, 11);
    EXPECT_FALSE(hats->itemsInfo[1].isItemLocked);
    // The default is locked, so the unlocked state checked above must have come from the file.
    EXPECT_TRUE(ItemData{}.isItemLocked) << "a new item starts locked";
}

TEST_F(CatalogueTest, EveryShippedCategoryLoadsWithADistinctNameAndItsFolderNumber) {
    // Switches loading to the content root saved by the fixture, so this test reads the real
    // categories.
    engine::ContentPaths::SetRoot(savedContentRoot_);
    const char* names[] = {"Tops", "Hair", "Shoes", "Bags", "Necklaces", "Earrings",
                           "Headwear", "Lips", "Eyes", "Cheeks", "Lashes"};
    std::set<int> ids;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string error;
        auto asset = std::dynamic_pointer_cast<ItemInfoForUnlock>(engine::AssetDatabase::Load(name, error));
        ASSERT_TRUE(asset) << error;
        EXPECT_EQ(asset->name, name);
        EXPECT_FALSE(asset->itemsInfo.empty());
        ids.insert(asset->ItemID);
        for (size_t i = 0; i < asset->itemsInfo.size(); ++i) {
            // Ids must match list positions because the sprite path is built from them: item 2 of
            // the category with ItemID 3 has "DressUP/3/2".
            EXPECT_EQ(asset->itemsInfo[i].prefsID, static_cast<int>(i));
            ASSERT_TRUE(asset->itemsInfo[i].itemSprite);
            EXPECT_EQ(asset->itemsInfo[i].itemSprite->path(),
                      "DressUP/" + std::to_string(asset->ItemID) + "/" + std::to_string(i));
        }
    }
    // Eleven names must yield the eleven numbers 0 to 10; a number used twice would leave the set
    // one short.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(CatalogueTest, ShuffleIsFisherYatesFromTheEndOncePerRound) {
    auto hats = Category("Hats", 12);
    // The same draws, done by hand.
    engine::Random::Seed(77);
    std::vector<int> expected = Identity(12);
    // In the first pass k comes from Range(0, 12), n drops to 11 and slots k and 11 swap; the last
    // pass, with n = 2, swaps with slot 1. That makes 11 draws, and both their order and their
    // ranges must match the asset's own shuffle.
    for (int n = 12; n > 1;) {
        int k = engine::Random::Range(0, n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    // Seeding again rewinds the generator, so the shuffle sees the same draws as the loop above.
    engine::Random::Seed(77);
    hats->ShuffleAllItemData();
    EXPECT_TRUE(hats->isShuffeled);
    EXPECT_EQ(Order(*hats), expected);
    // Without this check, a seed that happened to leave the order unchanged would let a shuffle
    // that does nothing pass.
    EXPECT_NE(Order(*hats), Identity(12));
    EXPECT_EQ(hats->itemsInfo[0].itemPoints, 10 + hats->itemsInfo[0].prefsID) << "items travel whole";

    hats->ShuffleAllItemData();
    EXPECT_EQ(Order(*hats), expected) << "a second opening in the same round keeps the order";

    hats->isShuffeled = false;  // the next round starts
    hats->ShuffleAllItemData();
    // The generator is not seeded again, so this round uses later draws and gets another order.
    // Sorting then shows that no item was lost or doubled.
    EXPECT_NE(Order(*hats), expected);
    std::vector<int> sorted = Order(*hats);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Identity(12));
}

TEST_F(CatalogueTest, APresetFlagKeepsTheOrderAndTinyCategoriesAreAccepted) {
    auto hats = Category("Hats", 8);
    hats->isShuffeled = true;  // the tutorial's rule
    hats->ShuffleAllItemData();
    EXPECT_EQ(Order(*hats), Identity(8));

    // With no item or one item there is nothing to swap, yet the flag must still be set.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        auto small = Category("Small" + std::to_string(count), count);
        small->ShuffleAllItemData();
        EXPECT_TRUE(small->isShuffeled);
        EXPECT_EQ(Order(*small), Identity(count));
        // There is no expectation here: the call only has to cope with an empty or one-item list.
        small->SetClickedItemsNull();
    }
}

TEST_F(CatalogueTest, SetClickedItemsNullClearsEveryWornMark) {
    auto hats = Category("Hats", 4);
    // Each item was authored as clicked, so every false below is the work of this call.
    hats->SetClickedItemsNull();
    for (const ItemData& item : hats->itemsInfo) EXPECT_FALSE(item.isClicked);
}

TEST_F(CatalogueTest, ReturnPrefsValueReadsTheAssetNamePlusPrefsIdKey) {
    // Thirteen items are needed for prefsID 12 to exist.
    auto hats = Category("Hats", 13);
    const ItemData& first = hats->itemsInfo[0];
    const ItemData& twelfth = hats->itemsInfo[12];
    EXPECT_EQ(hats->returnPrefsValue(first), 0) << "never written";
    PlayerPrefsManager::SetInt("Hats0", 1);
    PlayerPrefsManager::SetInt("Hats12", 1);
    EXPECT_EQ(hats->returnPrefsValue(first), 1);
    EXPECT_EQ(hats->returnPrefsValue(twelfth), 1);
    // Item 1 must read "Hats1", which was never written, although "Hats12" begins with the same
    // text.
    EXPECT_EQ(hats->returnPrefsValue(hats->itemsInfo[1]), 0);
    hats->ShuffleAllItemData();
    // The item is searched for by id because the earlier references name list slots, and after the
    // shuffle those may hold other items.
    EXPECT_EQ(hats->returnPrefsValue(*std::find_if(hats->itemsInfo.begin(), hats->itemsInfo.end(),
                                                    [](const ItemData& i) { return i.prefsID == 12; })),
              1)
        << "the key follows the item through a shuffle";
}

}  // namespace
