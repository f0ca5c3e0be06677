#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace catalogue {

// The wardrobe's category assets as content authors edit them: one JSON file per category under
// content/assets, named after the asset (the name prefixes the items' unlock keys and names the
// put-on effect).

/// One item of a category.
struct ItemData {
    int prefsID = 0;
    int itemPoints = 0;
    int itemUnlockGems = 0;
    bool isClicked = false;
    bool isItemLocked = true;
    std::string itemSprite;
    std::string ItemBtnSprite;
};

/// One category asset.
struct ItemInfoForUnlock {
    std::string name = "DressUpItem";
    int ItemID = 0;
    bool isShuffeled = false;
    bool showThis = true;
    int min = 0;
    int max = 0;
    int minScore = 0;
    int maxScore = 0;
    std::array<double, 3> offset{0.0, 0.0, 0.0};
    std::vector<ItemData> itemsInfo;
};

inline const char* const assetType = "ItemInfoForUnlock";

/// The asset as JSON, fields in declaration order.
nlohmann::ordered_json toJson(const ItemInfoForUnlock& asset);
/// Reads an asset; false with `error` set when a field is missing or of the wrong kind.
bool fromJson(const nlohmann::json& j, ItemInfoForUnlock& asset, std::string& error);
bool loadAsset(const std::string& path, ItemInfoForUnlock& asset, std::string& error);
/// Writes the asset as indented JSON with a final newline; false on an I/O error.
bool saveAsset(const std::string& path, const ItemInfoForUnlock& asset);

/// The worn-picture folder of category c ("DressUP/c/") and its button-picture folder ("Btn/c/").
std::string wornFolder(int category);
std::string buttonFolder(int category);
/// How many pictures (.png files) the resource folder `folder` holds under `resourceRoot`;
/// 0 for a missing folder.
int spriteCount(const std::string& resourceRoot, const std::string& folder);

/// Rebuilds the item list from the worn pictures: count new locked items with prefsID 0..count-1
/// and their worn pictures; old points and button pictures are dropped.
void getData(ItemInfoForUnlock& asset, const std::string& resourceRoot);
/// Sets the button picture of the first count items; false (list unchanged) when the list is
/// shorter than the button-picture folder.
bool getBtnSprites(ItemInfoForUnlock& asset, const std::string& resourceRoot, std::string& error);

/// A uniform integer from `lo` (included) to `hi` (excluded); `lo` when hi <= lo. The mapping is
/// the same on every standard library, so a seed always gives the same draws.
int drawInt(std::mt19937& rng, int lo, int hi);
/// Every item's points drawn from [minScore, maxScore), in list order.
void adjustPoints(ItemInfoForUnlock& asset, std::mt19937& rng);
/// Every item's unlock cost drawn from the asset's cost bounds [min, max), in list order.
void setUnlockCoins(ItemInfoForUnlock& asset, std::mt19937& rng);
/// The first four items free and unlocked (cost 0); every other item locked.
void setFourItemsUnlock(ItemInfoForUnlock& asset);
/// Every item unlocked.
void setAllUnlock(ItemInfoForUnlock& asset);
/// A new empty asset; an empty name gives the default "DressUpItem".
ItemInfoForUnlock create(const std::string& name, int itemId, int minScore, int maxScore);

/// Checks every category asset in `assetsDir` against the pictures under `resourceRoot`: both
/// folders of each category numbered 0..count-1 without gaps, the list exactly that long, each
/// item's pictures its own numbers, distinct asset names and ItemIDs, each file named after its
/// asset. Returns one message per problem, each naming the category; empty when all is well.
std::vector<std::string> check(const std::string& resourceRoot, const std::string& assetsDir);

}  // namespace catalogue
