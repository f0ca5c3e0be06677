/*
 * Checks the drawn artwork against itself, against the paths and catalogue files that name it, and
 * against the rig its layers share. Each test fetches the picture list and works from its paths;
 * where pixels matter, it draws onto a new canvas. A wardrobe category is known by its number,
 * which selects its count, its DressUP and Btn folders and its ItemID, so reordering categories
 * affects more than one test.
 */
#include "artgen/Catalog.h"
#include "artgen/PngWriter.h"
#include "artgen/Rig.h"
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The result points into the caller's vector, so the tests keep the list in a local for as long as
// they use the pointer. Null means no picture has that path, which one test below expects on
// purpose.
const art::Picture* find(const std::vector<art::Picture>& all, const std::string& path) {
    for (const art::Picture& p : all) {
        if (p.path == path) {
            return &p;
        }
    }
    return nullptr;
}

// Each call draws on its own canvas, so a second rendering cannot pick up pixels from the first.
std::vector<std::uint8_t> renderPng(const art::Picture& p) {
    art::Canvas c(p.width, p.height);
    art::render(p, c);
    return art::encodePng(p.width, p.height, c.rgba());
}

}  // namespace

TEST(Artgen, RenderingTwiceGivesTheSameBytes) {
    const auto all = art::allPictures();
    for (const char* path : {"DressUP/0/7", "Skin/Hair/2", "Btn/3/4", "Btn/8/5", "Avatar/3", "BG/4", "Wheel/wheel", "Splash/logo"}) {
        const art::Picture* p = find(all, path);
        ASSERT_NE(p, nullptr) << path;
        const auto first = renderPng(*p);
        // Two empty results would also compare equal, so the size is checked first.
        ASSERT_GT(first.size(), 100u) << path;
        EXPECT_EQ(first, renderPng(*p)) << path;
    }
}

TEST(Artgen, PathsAreUniqueAndTheGameFindsWhatItLoads) {
    const auto all = art::allPictures();
    std::set<std::string> paths;
    for (const art::Picture& p : all) {
        EXPECT_TRUE(paths.insert(p.path).second) << "duplicate " << p.path;
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
    }
    std::vector<std::string> expected{"UI/takeoff", "UI/select", "UI/lock", "UI/lockBadge", "UI/gem", "UI/ticket", "UI/trophy",
                                      "UI/btnPrimary", "UI/btnSecondary", "UI/btnRound", "UI/btnBack", "UI/btnPlay", "UI/btnPreview",
                                      "UI/toggleDress", "UI/toggleMakeup", "UI/btnClose", "UI/btnSettings", "UI/panel", "UI/panelHeader",
                                      "UI/nameplate", "UI/topbarPill", "UI/scorePanel", "UI/sliderBack", "UI/sliderFill", "UI/starOn",
                                      "UI/starOff", "UI/white", "UI/privacyBack", "UI/offlineBack", "Wheel/wheel", "Wheel/section",
                                      "Wheel/pointer", "Wheel/center", "Bar/bar", "Bar/marker", "VS/vs", "VS/back", "Splash/logo",
                                      "Splash/back", "Splash/barBack", "Splash/barFill", "FX/sparkle", "FX/star", "FX/heart", "FX/circle"};
    for (int c = 0; c <= 10; ++c) {
        expected.push_back("UI/cat/" + std::to_string(c));
    }
    // Zones count from 1, which is why Bar/zone/ is left out of the gap check below that starts at
    // 0.
    for (int z = 1; z <= 7; ++z) {
        expected.push_back("Bar/zone/" + std::to_string(z));
    }
    for (int n = 0; n < art::rig::skinCount; ++n) {
        for (const char* folder : {"Skin/", "Skin/Hair/", "Skin/hand/", "Skin/Blink/"}) {
            expected.push_back(folder + std::to_string(n));
        }
    }
    for (const std::string& path : expected) {
        EXPECT_EQ(paths.count(path), 1u) << path;
    }
    // Numbered folders the game counts must run from 0 without gaps; every location needs both
    // its card and its gameplay background.
    std::map<std::string, int> counts;
    for (const std::string& p : paths) {
        const auto slash = p.rfind('/');
        // The key keeps its slash and covers direct children only: "DressUP/0/7" counts under
        // "DressUP/0/", and "Skin/Hair/2" adds nothing to "Skin/".
        counts[p.substr(0, slash + 1)]++;
    }
    for (const auto& [folder, count] : counts) {
        const bool numbered = folder == "Avatar/" || folder == "Maps/" || folder == "BG/" || folder == "City/" || folder == "Deco/" ||
                              folder.rfind("DressUP/", 0) == 0 || folder.rfind("Btn/", 0) == 0 || folder.rfind("CityGroup/", 0) == 0;
        // Paths are unique, so finding every number below the count leaves no room for a gap or a
        // stray name. Pictures 0, 1 and 3 give a count of 3, and the check fails at 2.
        for (int n = 0; numbered && n < count; ++n) {
            EXPECT_EQ(paths.count(folder + std::to_string(n)), 1u) << folder << n;
        }
    }
    EXPECT_GE(counts["Avatar/"], 10);
    EXPECT_GE(counts["Maps/"], 6);
    // Both folders passed the gap check, so equal counts mean equal numbers: each map card has its
    // background.
    EXPECT_EQ(counts["Maps/"], counts["BG/"]);
    EXPECT_GE(counts["City/"], 5);
}

TEST(Artgen, WardrobeFoldersMatchTheCommittedCatalogue) {
    const auto all = art::allPictures();
    // The position in this list is the category number, and the name is also the asset's file
    // name. Hair is 1, so its items live in DressUP/1/ and Btn/1/.
    const std::vector<std::string> names{"Tops", "Hair", "Shoes", "Bags", "Necklaces", "Earrings", "Headwear", "Lips", "Eyes", "Cheeks", "Lashes"};
    ASSERT_EQ(art::wardrobeCounts().size(), names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        catalogue::ItemInfoForUnlock asset;
        std::string error;
        std::string file = STYLEDUEL_TOOLS_CONTENT_ROOT;
        file.append("/assets/").append(names[c]).append(".json");
        ASSERT_TRUE(catalogue::loadAsset(file, asset, error)) << error;
        EXPECT_EQ(asset.ItemID, static_cast<int>(c));
        const int count = art::wardrobeCounts()[c];
        EXPECT_EQ(static_cast<int>(asset.itemsInfo.size()), count) << names[c];
        for (const auto& item : asset.itemsInfo) {
            const art::Picture* worn = find(all, item.itemSprite);
            ASSERT_NE(worn, nullptr) << item.itemSprite;
            // Worn pictures share the rig's canvas so that every layer lines up.
            EXPECT_EQ(worn->width, art::rig::W);
            EXPECT_EQ(worn->height, art::rig::H);
            EXPECT_NE(find(all, item.ItemBtnSprite), nullptr) << item.ItemBtnSprite;
        }
        // One past the end must be absent. With 12 items the last is 11, and a picture 12 would be
        // one that no list entry offers.
        EXPECT_EQ(find(all, "DressUP/" + std::to_string(c) + "/" + std::to_string(count)), nullptr);
        EXPECT_EQ(find(all, "Btn/" + std::to_string(c) + "/" + std::to_string(count)), nullptr);
    }
}

TEST(Artgen, WornItemsStayOnTheirPartOfTheBody) {
    // Where on the rig each category may draw: a shoe above the knees or a hat below the chin
    // would mean a layer no longer lines up with the body.
    struct Zone {
        // An index into the wardrobe order above: 2 is Shoes, 6 Headwear, 7 Lips, 8 Eyes and 4
        // Necklaces. Categories without a row are not checked.
        int category;
        // Canvas rows, growing downwards, so top is the smaller number.
        double top, bottom;
    } zones[] = {{2, art::rig::kneeY - 10, art::rig::H}, {6, 0, art::rig::chinY}, {7, art::rig::noseY, art::rig::chinY},
                 {8, art::rig::browY - 20, art::rig::noseY}, {4, art::rig::neckTop, 460}};
    const auto all = art::allPictures();
    for (const Zone& z : zones) {
        for (int n = 0; n < art::wardrobeCounts()[static_cast<std::size_t>(z.category)]; ++n) {
            const std::string path = "DressUP/" + std::to_string(z.category) + "/" + std::to_string(n);
            art::Canvas c(art::rig::W, art::rig::H);
            art::render(*find(all, path), c);
            const art::Box b = c.opaqueBounds(16);
            // A blank picture has no edges to compare, so it fails here before the bounds are
            // read.
            ASSERT_FALSE(b.empty()) << path;
            EXPECT_GE(b.y0, z.top) << path;
            EXPECT_LE(b.y1, z.bottom) << path;
        }
    }
}
