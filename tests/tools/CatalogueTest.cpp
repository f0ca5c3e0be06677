/*
 * Exercises the catalogue functions on small made-up categories. The fixture builds a temporary
 * tree with picture folders on one side and asset files on the other; category() fills both
 * folders and derives a matching list, save() writes it, and check() returns the disagreements as
 * text. The check tests start from that agreeing state, usually spoil one thing, and look for the
 * message about it. The tests of points, locks and JSON need no files and work on items in memory.
 */
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using catalogue::ItemInfoForUnlock;

namespace {

// A scratch resource root and asset folder with a few categories whose folders and lists agree.
class CatalogueFixture : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("catalogue_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left pictures here, and they would change the
        // folder counts.
        fs::remove_all(root);
        resources = root / "resources";
        assets = root / "assets";
        // Only the asset folder is made here. The resource root appears with the first call to
        // pictures(), so a test that makes none runs without one.
        fs::create_directories(assets);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes 0.png up to count - 1. The contents are not a real image, since these tests depend on
    // file names and counts alone. Calling it again for the same folder overwrites but removes
    // nothing, so a smaller count does not shrink the folder.
    void pictures(const std::string& folder, int count) {
        fs::create_directories(resources / folder);
        for (int n = 0; n < count; ++n) {
            std::ofstream(resources / folder / (std::to_string(n) + ".png")) << "png";
        }
    }

    // A category whose two folders hold `count` pictures and whose asset lists them all.
    ItemInfoForUnlock category(const std::string& name, int id, int count) {
        pictures(catalogue::wornFolder(id), count);
        pictures(catalogue::buttonFolder(id), count);
        ItemInfoForUnlock a = catalogue::create(name, id, 10, 20);
        // This must come before getBtnSprites: it sizes the list from the worn folder and leaves
        // the button sprites empty, and getBtnSprites refuses a list whose length differs from the
        // button folder.
        catalogue::getData(a, resources.string());
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and the asset is still returned.
        EXPECT_TRUE(catalogue::getBtnSprites(a, resources.string(), error)) << error;
        return a;
    }

    // The file name is separate from the asset's own name so that a test can store two assets with
    // the same name, or make the two disagree.
    void save(const ItemInfoForUnlock& a, const std::string& fileName = "") {
        ASSERT_TRUE(catalogue::saveAsset((assets / ((fileName.empty() ? a.name : fileName) + ".json")).string(), a));
    }

    std::vector<std::string> check() { return catalogue::check(resources.string(), assets.string()); }

    // Both pieces must occur in the same problem. Finding the category in one message and the
    // fault in another does not count.
    static bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
        for (const std::string& p : problems) {
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The other two lie under root, so removing root clears everything.
    fs::path root, resources, assets;
};

}  // namespace

// Twelve reaches two-digit names: sorted as text, 10 and 11 would come before 2, and the check on
// each index would fail.
TEST_F(CatalogueFixture, GetDataOnTwelvePicturesListsThemInOrderWithoutPoints) {
    pictures("DressUP/4/", 12);
    ItemInfoForUnlock a = catalogue::create("Necklaces", 4, 5, 30);
    // Old entries, one of them with points, show that the list is rebuilt and not merely extended.
    a.itemsInfo.resize(3);
    a.itemsInfo[0].itemPoints = 99;
    catalogue::getData(a, resources.string());
    ASSERT_EQ(a.itemsInfo.size(), 12u);
    for (int n = 0; n < 12; ++n) {
        const auto& item = a.itemsInfo[static_cast<std::size_t>(n)];
        EXPECT_EQ(item.prefsID, n);
        EXPECT_EQ(item.itemSprite, "DressUP/4/" + std::to_string(n));
        EXPECT_EQ(item.itemPoints, 0);
        EXPECT_TRUE(item.isItemLocked);
        EXPECT_TRUE(item.ItemBtnSprite.empty());
    }
}

TEST_F(CatalogueFixture, GetDataOnAMissingFolderEmptiesTheList) {
    ItemInfoForUnlock a = catalogue::create("Bags", 3, 5, 30);
    a.itemsInfo.resize(2);
    catalogue::getData(a, resources.string());
    EXPECT_TRUE(a.itemsInfo.empty());
    // A missing folder counts as zero pictures and is not an error.
    EXPECT_EQ(catalogue::spriteCount(resources.string(), "Btn/3/"), 0);
}

TEST_F(CatalogueFixture, GetBtnSpritesNeedsAListAsLongAsTheFolder) {
    pictures("Btn/2/", 3);
    ItemInfoForUnlock a = catalogue::create("Shoes", 2, 5, 30);
    // Two items against three pictures. The call must fail, name the asset, and leave the items
    // untouched, with no half-filled list.
    a.itemsInfo.resize(2);
    std::string error;
    EXPECT_FALSE(catalogue::getBtnSprites(a, resources.string(), error));
    EXPECT_NE(error.find("Shoes"), std::string::npos);
    EXPECT_TRUE(a.itemsInfo[0].ItemBtnSprite.empty());

    a.itemsInfo.resize(3);
    ASSERT_TRUE(catalogue::getBtnSprites(a, resources.string(), error)) << error;
    EXPECT_EQ(a.itemsInfo[2].ItemBtnSprite, "Btn/2/2");
}

TEST(CatalogueAdjustPoints, DrawsWithinTheBoundsAndPinsDegenerateBounds) {
    struct Case {
        int minScore, maxScore, low, high;  // every draw must lie in [low, high]
    } cases[] = {
        {10, 11, 10, 10},  // a one-wide range gives its minimum
        {7, 7, 7, 7},      // equal bounds give that bound
        {9, 3, 9, 9},      // reversed bounds give the minimum
        {20, 60, 20, 59},  // the maximum is excluded
    };
    for (const Case& c : cases) {
        ItemInfoForUnlock a = catalogue::create("Tops", 0, c.minScore, c.maxScore);
        // The exact lowest and highest values are compared, so both ends have to turn up. The
        // widest case has 40 possible values, and 400 draws make a miss very unlikely; the fixed
        // seed keeps the outcome repeatable.
        a.itemsInfo.resize(400);
        std::mt19937 rng(7);
        catalogue::adjustPoints(a, rng);
        // Both start far outside the expected values, so the first draw replaces them.
        int lowest = 1 << 30, highest = -(1 << 30);
        for (const auto& item : a.itemsInfo) {
            lowest = std::min(lowest, item.itemPoints);
            highest = std::max(highest, item.itemPoints);
        }
        EXPECT_EQ(lowest, c.low) << c.minScore << ".." << c.maxScore;
        EXPECT_EQ(highest, c.high) << c.minScore << ".." << c.maxScore;
    }
}

TEST(CatalogueAdjustPoints, TheSameSeedDrawsTheSamePoints) {
    ItemInfoForUnlock a = catalogue::create("Hair", 1, 15, 45), b = a;
    a.itemsInfo.resize(12);
    b.itemsInfo.resize(12);
    // Two generators with one seed: a shared one would have moved on before the second call.
    std::mt19937 r1(42), r2(42);
    catalogue::adjustPoints(a, r1);
    catalogue::adjustPoints(b, r2);
    EXPECT_EQ(catalogue::toJson(a), catalogue::toJson(b));
}

TEST(CatalogueLocks, FourFreeItemsThenAllUnlocked) {
    ItemInfoForUnlock a = catalogue::create("Lips", 7, 5, 25);
    // These bound the unlock price, while the 5 and 25 passed to create bound the points. The
    // upper price is excluded too, so 149 is the highest possible.
    a.min = 40;
    a.max = 150;
    a.itemsInfo.resize(6);
    std::mt19937 rng(1);
    catalogue::setUnlockCoins(a, rng);
    for (const auto& item : a.itemsInfo) {
        EXPECT_GE(item.itemUnlockGems, 40);
        EXPECT_LT(item.itemUnlockGems, 150);
    }
    // Runs after the prices are drawn, so the zero price of items 0 to 3 is seen to replace a real
    // one. Items 4 and 5 are locked.
    catalogue::setFourItemsUnlock(a);
    for (std::size_t n = 0; n < a.itemsInfo.size(); ++n) {
        EXPECT_EQ(a.itemsInfo[n].isItemLocked, n >= 4) << n;
        if (n < 4) {
            EXPECT_EQ(a.itemsInfo[n].itemUnlockGems, 0);
        }
    }
    catalogue::setAllUnlock(a);
    for (const auto& item : a.itemsInfo) {
        EXPECT_FALSE(item.isItemLocked);
    }
}

TEST(CatalogueJson, RoundTripsEveryFieldInDeclarationOrder) {
    ItemInfoForUnlock a = catalogue::create("", 6, 10, 35);
    EXPECT_EQ(a.name, "DressUpItem");
    // The values must print as 4.17 and -1.0: no stray digits from rounding, and a whole number
    // still written as a decimal.
    a.offset = {0.5, 4.17, -1};
    a.itemsInfo.resize(1);
    a.itemsInfo[0] = {3, 21, 80, true, false, "DressUP/6/3", "Btn/6/3"};
    const std::string text = catalogue::toJson(a).dump();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the field order; the round trip below covers the remaining item fields.
    EXPECT_EQ(text.rfind("{\"type\":\"ItemInfoForUnlock\",\"name\":\"DressUpItem\",\"ItemID\":6,\"isShuffeled\":false,\"showThis\":true,\"min\":0,"
                         "\"max\":0,\"minScore\":10,\"maxScore\":35,\"offset\":[0.5,4.17,-1.0],\"itemsInfo\":[{\"prefsID\":3,",
                         0),
              0u)
        << text;
    ItemInfoForUnlock back;
    std::string error;
    ASSERT_TRUE(catalogue::fromJson(nlohmann::json::parse(text), back, error)) << error;
    EXPECT_EQ(catalogue::toJson(back).dump(), text);

    nlohmann::json broken = nlohmann::json::parse(text);
    // A missing field must be refused by name, not filled with a default.
    broken["itemsInfo"][0].erase("itemPoints");
    EXPECT_FALSE(catalogue::fromJson(broken, back, error));
    EXPECT_NE(error.find("itemPoints"), std::string::npos);
}

TEST_F(CatalogueFixture, CheckAcceptsFoldersAndListsThatAgree) {
    save(category("Tops", 0, 4));
    save(category("Hair", 1, 3));
    // Assets of other kinds may share the folder.
    std::ofstream(assets / "AdSettings.json") << R"({"type":"AdSettings","banner":true})";
    EXPECT_TRUE(check().empty());
}

TEST_F(CatalogueFixture, CheckNamesTheCategoryOfAMissingPicture) {
    save(category("Tops", 0, 4));
    save(category("Shoes", 2, 5));
    // Takes a picture from the middle of 0 to 4, in the worn folder only. The intact Tops must
    // stay out of the report.
    fs::remove(resources / "DressUP/2/3.png");
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "\"Shoes\"", "DressUP/2/ has no picture 3")) << testing::PrintToString(problems);
    EXPECT_FALSE(mentions(problems, "\"Tops\"", ""));
}

TEST_F(CatalogueFixture, CheckNamesAListShorterThanItsFolder) {
    ItemInfoForUnlock bags = category("Bags", 3, 6);
    // The last item goes after the folders are made, leaving 5 items against 6 pictures.
    bags.itemsInfo.pop_back();
    save(bags);
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "\"Bags\"", "lists 5 items, shorter than its folder Btn/3/ with 6 pictures"))
        << testing::PrintToString(problems);
}

TEST_F(CatalogueFixture, CheckNamesDuplicateNamesAndIds) {
    save(category("Lips", 7, 2));
    ItemInfoForUnlock copy = category("Lips", 8, 2);
    // Saved under its own name it would overwrite the first Lips file, and there would be no
    // duplicate to find. The differing file name is a problem of its own, checked below.
    save(copy, "LipsAgain");
    // Reuses the folders of category 7 with the same picture count, so its list still fits and the
    // shared ID is what clashes.
    ItemInfoForUnlock sameId = category("Cheeks", 7, 2);
    save(sameId);
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "\"Lips\"", "duplicate asset name")) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions(problems, "LipsAgain.json", "named \"Lips\""));
    EXPECT_TRUE(mentions(problems, "\"Cheeks\"", "duplicate ItemID 7"));
}

TEST_F(CatalogueFixture, CheckNamesItemsPointingAtOtherPictures) {
    ItemInfoForUnlock eyes = category("Eyes", 8, 3);
    // DressUP/8/2 exists, so what is wrong is the position: item 1 must show picture 1.
    eyes.itemsInfo[1].itemSprite = "DressUP/8/2";
    eyes.itemsInfo[2].ItemBtnSprite = "Btn/7/2";
    save(eyes);
    // A folder that no asset claims has to be reported as well.
    pictures("DressUP/9/", 1);
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "\"Eyes\"", "itemSprite is \"DressUP/8/2\", expected \"DressUP/8/1\"")) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions(problems, "\"Eyes\"", "expected \"Btn/8/2\""));
    EXPECT_TRUE(mentions(problems, "DressUP/9/", "no category asset"));
}
