/*
 * Reads, writes, fills and checks the category assets that tie item lists to numbered picture
 * folders. An asset is loaded from JSON into a structure, changed by small steps and saved again
 * with the same keys. Filling has an order: getData rebuilds the items from the worn pictures, and
 * only then can button pictures, points, prices and locks be set on them. The check works on the
 * saved files instead, comparing every readable category asset with the folders and with the other
 * assets, and returns its findings as text without changing anything.
 */
#include "Catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace catalogue {

// The ordered JSON type keeps keys in the order of insertion, where the plain one sorts them, so
// saved files keep this layout. The key spellings must match those read by fromJson, odd ones
// included.
nlohmann::ordered_json toJson(const ItemInfoForUnlock& a) {
    using ojson = nlohmann::ordered_json;
    ojson items = ojson::array();
    for (const ItemData& i : a.itemsInfo) {
        ojson item = ojson::object();
        item["prefsID"] = i.prefsID;
        item["itemPoints"] = i.itemPoints;
        item["itemUnlockGems"] = i.itemUnlockGems;
        item["isClicked"] = i.isClicked;
        item["isItemLocked"] = i.isItemLocked;
        item["itemSprite"] = i.itemSprite;
        item["ItemBtnSprite"] = i.ItemBtnSprite;
        items.push_back(item);
    }
    ojson j = ojson::object();
    j["type"] = assetType;
    j["name"] = a.name;
    j["ItemID"] = a.ItemID;
    j["isShuffeled"] = a.isShuffeled;
    j["showThis"] = a.showThis;
    j["min"] = a.min;
    j["max"] = a.max;
    j["minScore"] = a.minScore;
    j["maxScore"] = a.maxScore;
    j["offset"] = {a.offset[0], a.offset[1], a.offset[2]};
    j["itemsInfo"] = items;
    return j;
}

namespace {

// Reads one required key and leaves out untouched on failure. T must be bool, int or std::string,
// since any other type would be tested as a string. Nothing is converted: for an int, both 3.0 and
// "3" are refused.
template <typename T>
bool field(const json& j, const char* key, T& out, std::string& error, const std::string& where) {
    const auto it = j.find(key);
    if (it == j.end()) {
        error = where + ": missing field \"" + key + "\"";
        return false;
    }
    bool kindOk;
    if constexpr (std::is_same_v<T, bool>) {
        kindOk = it->is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
        kindOk = it->is_number_integer();
    } else {
        kindOk = it->is_string();
    }
    if (!kindOk) {
        error = where + ": field \"" + key + "\" has the wrong kind of value";
        return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

// Everything is read into a local object that is moved into a at the very end, so a failed read
// leaves the caller's asset unchanged. Reading stops at the first problem, which error describes.
// Unknown keys are ignored.
bool fromJson(const json& j, ItemInfoForUnlock& a, std::string& error) {
    if (!j.is_object()) {
        error = "asset: not a JSON object";
        return false;
    }
    std::string type;
    if (!field(j, "type", type, error, "asset")) {
        return false;
    }
    if (type != assetType) {
        error = "asset: type is \"" + type + "\", expected \"" + assetType + "\"";
        return false;
    }
    ItemInfoForUnlock out;
    // The name is read first because the later messages start with it; the || chain runs left to
    // right and stops at the first failure.
    if (!field(j, "name", out.name, error, "asset") || !field(j, "ItemID", out.ItemID, error, out.name) ||
        !field(j, "isShuffeled", out.isShuffeled, error, out.name) || !field(j, "showThis", out.showThis, error, out.name) ||
        !field(j, "min", out.min, error, out.name) || !field(j, "max", out.max, error, out.name) ||
        !field(j, "minScore", out.minScore, error, out.name) || !field(j, "maxScore", out.maxScore, error, out.name)) {
        return false;
    }
    const auto off = j.find("offset");
    // The order matters: the iterator is tested before it is used, and the kind before the size.
    // Whole numbers are accepted here as well as fractions.
    if (off == j.end() || !off->is_array() || off->size() != 3 ||
        !std::all_of(off->begin(), off->end(), [](const json& v) { return v.is_number(); })) {
        error = out.name + ": \"offset\" must be an array of three numbers";
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        out.offset[k] = (*off)[k].get<double>();
    }
    const auto items = j.find("itemsInfo");
    if (items == j.end() || !items->is_array()) {
        error = out.name + ": \"itemsInfo\" must be an array";
        return false;
    }
    for (std::size_t n = 0; n < items->size(); ++n) {
        const json& ij = (*items)[n];
        const std::string where = out.name + " item " + std::to_string(n);
        if (!ij.is_object()) {
            error = where + ": not a JSON object";
            return false;
        }
        ItemData item;
        if (!field(ij, "prefsID", item.prefsID, error, where) || !field(ij, "itemPoints", item.itemPoints, error, where) ||
            !field(ij, "itemUnlockGems", item.itemUnlockGems, error, where) || !field(ij, "isClicked", item.isClicked, error, where) ||
            !field(ij, "isItemLocked", item.isItemLocked, error, where) || !field(ij, "itemSprite", item.itemSprite, error, where) ||
            !field(ij, "ItemBtnSprite", item.ItemBtnSprite, error, where)) {
            return false;
        }
        out.itemsInfo.push_back(item);
    }
    a = std::move(out);
    return true;
}

bool loadAsset(const std::string& path, ItemInfoForUnlock& asset, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // turns into a message.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": malformed JSON";
        return false;
    }
    if (!fromJson(j, asset, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool saveAsset(const std::string& path, const ItemInfoForUnlock& asset) {
    // Binary mode keeps line ends as a single newline on every platform, and truncation replaces
    // the old content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << toJson(asset).dump(2) << '\n';
    return static_cast<bool>(out);
}

// The trailing slash lets callers append the number directly: wornFolder(3) + "12" is
// "DressUP/3/12", a resource path without an extension.
std::string wornFolder(int category) { return "DressUP/" + std::to_string(category) + "/"; }
std::string buttonFolder(int category) { return "Btn/" + std::to_string(category) + "/"; }

namespace {

// The picture files directly in a resource folder, by file stem.
std::vector<std::string> pictureStems(const std::string& resourceRoot, const std::string& folder) {
    std::vector<std::string> stems;
    std::error_code ec;
    const fs::path dir = fs::path(resourceRoot) / folder;
    // A missing or unreadable folder sets ec, so the loop is not entered and the result is empty,
    // the same as for a folder without pictures. Subfolders are not searched.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".png") {
            stems.push_back(it->path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting makes the results repeatable. The order is by
    // text, with "10" before "2".
    std::sort(stems.begin(), stems.end());
    return stems;
}

// A picture number as the game writes it: decimal digits without padding.
bool parseNumber(const std::string& s, int& out) {
    // At most nine digits keeps std::stoi within int, as 999999999 still fits. "0" passes, while
    // "007", "-1" and the empty string are refused.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (s.size() > 1 && s[0] == '0')) {
        return false;
    }
    out = std::stoi(s);
    return true;
}

}  // namespace

// Counts every .png, whether or not its name is a number.
int spriteCount(const std::string& resourceRoot, const std::string& folder) {
    return static_cast<int>(pictureStems(resourceRoot, folder).size());
}

// Discards the old items, so earlier points, prices, locks and button pictures are lost. ItemID
// must be set first, as it selects the folder. Numbers are assigned from the count alone: three
// pictures in "DressUP/2/" give "DressUP/2/0" to "DressUP/2/2", whatever the files are called;
// check reports names that don't fit.
void getData(ItemInfoForUnlock& asset, const std::string& resourceRoot) {
    const std::string folder = wornFolder(asset.ItemID);
    const int count = spriteCount(resourceRoot, folder);
    asset.itemsInfo.clear();
    asset.itemsInfo.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        ItemData item;
        item.prefsID = n;
        item.itemSprite = folder + std::to_string(n);
        asset.itemsInfo.push_back(item);
    }
}

bool getBtnSprites(ItemInfoForUnlock& asset, const std::string& resourceRoot, std::string& error) {
    const std::string folder = buttonFolder(asset.ItemID);
    const int count = spriteCount(resourceRoot, folder);
    // Tested before anything is written, so a failure leaves the asset unchanged. Having more
    // items than button pictures is accepted, and the surplus items keep their ItemBtnSprite.
    if (static_cast<int>(asset.itemsInfo.size()) < count) {
        error = asset.name + ": itemsInfo lists " + std::to_string(asset.itemsInfo.size()) + " items but " + folder +
                " holds " + std::to_string(count) + " pictures; run getData first";
        return false;
    }
    for (int n = 0; n < count; ++n) {
        asset.itemsInfo[static_cast<std::size_t>(n)].ItemBtnSprite = folder + std::to_string(n);
    }
    return true;
}

// Draws from lo up to but not including hi. An empty or reversed range returns lo and takes
// nothing from rng. The arithmetic is spelled out, so a given seed gives the same numbers
// everywhere, which std::uniform_int_distribution doesn't promise.
int drawInt(std::mt19937& rng, int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // The subtraction is done in 64 bits because hi - lo can exceed an int, for instance from a
    // large negative lo to a large positive hi; the difference still fits 32 unsigned bits.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps the draw exactly uniform.
    const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % span + 1) % span;
    std::uint32_t r;
    do {
        r = static_cast<std::uint32_t>(rng());
    } while (r > limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// maxScore itself is never drawn if it exceeds minScore: 10 and 20 give 10 to 19. Items draw in
// list order, so reordering them changes who gets which value.
void adjustPoints(ItemInfoForUnlock& asset, std::mt19937& rng) {
    for (ItemData& item : asset.itemsInfo) {
        item.itemPoints = drawInt(rng, asset.minScore, asset.maxScore);
    }
}

// Prices every item, the unlocked ones too, so it has to run before setFourItemsUnlock, which sets
// the price of the first four to 0.
void setUnlockCoins(ItemInfoForUnlock& asset, std::mt19937& rng) {
    for (ItemData& item : asset.itemsInfo) {
        item.itemUnlockGems = drawInt(rng, asset.min, asset.max);
    }
}

void setFourItemsUnlock(ItemInfoForUnlock& asset) {
    for (std::size_t n = 0; n < asset.itemsInfo.size(); ++n) {
        ItemData& item = asset.itemsInfo[n];
        // Goes by position in the list, not by prefsID. A list of four items or fewer ends up
        // fully unlocked, and locked items keep their price.
        item.isItemLocked = n >= 4;
        if (!item.isItemLocked) {
            item.itemUnlockGems = 0;
        }
    }
}

// Prices stay as they are; just the lock flag changes.
void setAllUnlock(ItemInfoForUnlock& asset) {
    for (ItemData& item : asset.itemsInfo) {
        item.isItemLocked = false;
    }
}

ItemInfoForUnlock create(const std::string& name, int itemId, int minScore, int maxScore) {
    ItemInfoForUnlock a;
    // An empty name keeps the structure's default one.
    if (!name.empty()) {
        a.name = name;
    }
    a.ItemID = itemId;
    a.minScore = minScore;
    a.maxScore = maxScore;
    return a;
}

namespace {

// Checks one folder's numbering; returns its picture count.
int checkFolder(const std::string& resourceRoot, const std::string& folder, const std::string& who,
                std::vector<std::string>& problems) {
    const std::vector<std::string> stems = pictureStems(resourceRoot, folder);
    std::set<int> numbers;
    for (const std::string& s : stems) {
        int n;
        if (!parseNumber(s, n)) {
            problems.push_back(who + ": " + folder + s + " is not numbered as a picture of the folder (decimal, no padding)");
            continue;
        }
        numbers.insert(n);
    }
    // Misnamed files count too, so one can cause two findings: with "0", "1" and "x" the count is
    // 3, and both "x" and the absent 2 are reported. With 0, 1 and 3 the gap at 2 is reported,
    // which also reveals the 3 as out of range.
    const int count = static_cast<int>(stems.size());
    std::vector<int> missing;
    for (int n = 0; n < count; ++n) {
        if (numbers.count(n) == 0) {
            missing.push_back(n);
        }
    }
    for (int n : missing) {
        problems.push_back(who + ": " + folder + " has no picture " + std::to_string(n) + " (its " + std::to_string(count) +
                           " pictures must be numbered 0 to " + std::to_string(count - 1) + ")");
    }
    return count;
}

}  // namespace

// Collects all findings rather than stopping at the first, except when the asset folder can't be
// read or yields no category asset. An empty result means nothing was found.
std::vector<std::string> check(const std::string& resourceRoot, const std::string& assetsDir) {
    std::vector<std::string> problems;
    std::vector<std::pair<fs::path, ItemInfoForUnlock>> assets;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(assetsDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        problems.push_back("catalogue: the asset folder " + assetsDir + " cannot be read");
        return problems;
    }
    // Sorting fixes the order of the findings and decides which of two clashing assets counts as
    // the first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        json j = json::parse(in, nullptr, false);
        // Other kinds of asset may share the folder; only category assets are checked here.
        if (j.is_discarded() || !j.is_object() || j.value("type", std::string()) != assetType) {
            continue;
        }
        ItemInfoForUnlock a;
        std::string error;
        if (!fromJson(j, a, error)) {
            problems.push_back(file.filename().string() + ": " + error);
            continue;
        }
        assets.emplace_back(file, std::move(a));
    }
    if (assets.empty()) {
        problems.push_back("catalogue: no category assets in " + assetsDir);
        return problems;
    }

    std::map<std::string, std::string> byName;
    std::map<int, std::string> byId;
    for (const auto& [file, a] : assets) {
        const std::string who = "category \"" + a.name + "\" (ItemID " + std::to_string(a.ItemID) + ")";
        if (file.stem().string() != a.name) {
            problems.push_back(who + ": saved as " + file.filename().string() + " but named \"" + a.name +
                               "\"; the file name is the asset's name");
        }
        // emplace doesn't overwrite, so the map still holds the first asset's file, and that is
        // the one the message names.
        if (!byName.emplace(a.name, file.filename().string()).second) {
            problems.push_back(who + ": duplicate asset name \"" + a.name + "\" (also in " + byName[a.name] +
                               "); unlock keys and effects would collide");
        }
        if (!byId.emplace(a.ItemID, a.name).second) {
            problems.push_back(who + ": duplicate ItemID " + std::to_string(a.ItemID) + " (also \"" + byId[a.ItemID] + "\")");
        }
        const std::string worn = wornFolder(a.ItemID), button = buttonFolder(a.ItemID);
        const int wornCount = checkFolder(resourceRoot, worn, who, problems);
        const int buttonCount = checkFolder(resourceRoot, button, who, problems);
        if (wornCount == 0) {
            problems.push_back(who + ": " + worn + " holds no pictures");
        }
        if (wornCount != buttonCount) {
            problems.push_back(who + ": " + worn + " holds " + std::to_string(wornCount) + " pictures but " + button +
                               " holds " + std::to_string(buttonCount));
        }
        const int listed = static_cast<int>(a.itemsInfo.size());
        if (listed != buttonCount) {
            problems.push_back(who + ": itemsInfo lists " + std::to_string(listed) + " items, " +
                               (listed < buttonCount ? "shorter than" : "longer than") + " its folder " + button +
                               " with " + std::to_string(buttonCount) + " pictures");
        }
        std::set<int> seen;
        // Items may stand in any order, because sprites are compared with the item's prefsID and
        // not its position. With the folder at 5 pictures, prefsID must lie between 0 and 4.
        for (std::size_t p = 0; p < a.itemsInfo.size(); ++p) {
            const ItemData& item = a.itemsInfo[p];
            const std::string at = who + ": item at position " + std::to_string(p) + " (prefsID " + std::to_string(item.prefsID) + ")";
            if (!seen.insert(item.prefsID).second) {
                problems.push_back(at + " repeats a prefsID");
            }
            if (item.prefsID < 0 || item.prefsID >= wornCount) {
                problems.push_back(at + " has no picture in " + worn);
            }
            if (item.itemSprite != worn + std::to_string(item.prefsID)) {
                problems.push_back(at + ": itemSprite is \"" + item.itemSprite + "\", expected \"" + worn + std::to_string(item.prefsID) + "\"");
            }
            if (item.ItemBtnSprite != button + std::to_string(item.prefsID)) {
                problems.push_back(at + ": ItemBtnSprite is \"" + item.ItemBtnSprite + "\", expected \"" + button +
                                   std::to_string(item.prefsID) + "\"");
            }
        }
    }
    // A picture folder that no asset claims would never be shown.
    for (const char* top : {"DressUP", "Btn"}) {
        for (auto it = fs::directory_iterator(fs::path(resourceRoot) / top, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            int n;
            // Folders whose names aren't plain numbers are passed over. An asset that failed to
            // load never reached byId, so its folders are reported here as well.
            if (it->is_directory() && parseNumber(it->path().filename().string(), n) && byId.count(n) == 0) {
                problems.push_back(std::string(top) + "/" + std::to_string(n) + "/ has no category asset with ItemID " + std::to_string(n));
            }
        }
        ec.clear();
    }
    return problems;
}

}  // namespace catalogue
