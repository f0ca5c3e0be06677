#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/wardrobe/AssetViewHelper.h"
#include "game/wardrobe/GridVisualizationHelper.h"
#include "game/wardrobe/RoundFixture.h"
#include "game/wardrobe/UIElementShuffler.h"

namespace {

class GridTest : public RoundFixture {
protected:
    engine::SpritePtr Background(int id) { return Button(id)->GetComponent<engine::Image>()->sprite(); }
    engine::SpritePtr Picture(int id) {
        return Find("Canvas/Grid/Content/B" + std::to_string(id) + "/Item")->GetComponent<engine::Image>()->sprite();
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
    int Count(const std::string& sound) {
        auto played = SoundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
};

TEST_F(GridTest, ACategoryShowsTheTakeOffButtonAndOneButtonPerItemWithItsPictures) {
    Build({{"Hats", 5}});
    Step();
    Open(0);
    EXPECT_EQ(Range(0, 5), ShownButtons());
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(Category(0).itemsInfo[id - 1].ItemBtnSprite, Picture(id)) << id;
        EXPECT_EQ(card, Background(id)) << id;
        EXPECT_FALSE(Find("Canvas/Grid/Content/B" + std::to_string(id) + "/Lock")->activeSelf()) << "every item is unlocked";
    }
    EXPECT_FLOAT_EQ(6 * kButtonWidth, ContentWidth()) << "no extra width set yet in this round";
    EXPECT_TRUE(Find("Canvas/Grid")->activeSelf());
    EXPECT_EQ("downGridEnable", Find("Canvas/Grid")->GetComponent<engine::Animator>()->CurrentStateName());
}

TEST_F(GridTest, TheExtraWidthFollowsTheItemCountAndCarriesOverWithinTheRound) {
    const int counts[] = {12, 9, 5, 14, 13, 8, 7, 11, 16};
    std::vector<TestCategory> categories;
    for (int n : counts) categories.push_back({"N" + std::to_string(n), n});
    Build(categories);
    Step();
    // After each opening: 12 keeps 0, 9 sets -350, 5 keeps it, 14 sets 100, 13 keeps it,
    // 8 sets -350, 7 keeps it, 11 sets -350, 16 sets 100.
    const float extra[] = {0, -350, -350, 100, 100, -350, -350, -350, 100};
    for (size_t c = 0; c < std::size(counts); ++c) {
        SCOPED_TRACE(counts[c]);
        Open(static_cast<int>(c));
        EXPECT_EQ(Range(0, counts[c]), ShownButtons());
        EXPECT_FLOAT_EQ((counts[c] + 1) * kButtonWidth + extra[c], ContentWidth());
        EXPECT_FLOAT_EQ(extra[c], grid->minimumContentWidth);
    }
}

TEST_F(GridTest, ASmallerCategoryHidesThePreviousCategorysExtraButtons) {
    Build({{"Ten", 10}, {"Four", 4}});
    Step();
    Open(0);
    Open(1);
    EXPECT_EQ(Range(0, 4), ShownButtons());
    EXPECT_EQ(4u, grid->gridBtns.size()) << "the take-off button is shown but not listed";
}

TEST_F(GridTest, ReopeningACategoryMarksTheButtonOfTheItemWorn) {
    Build({{"Hats", 5}, {"Wigs", 3}});
    Step();
    Open(0);
    Button(3)->changeDressUpItem();
    EXPECT_EQ(selectMark, Background(3));
    Open(1);
    EXPECT_EQ(card, Background(3)) << "the other category's buttons show their own state";
    Open(0);
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(id == 3 ? selectMark : card, Background(id)) << id;
}

TEST_F(GridTest, TheTakeOffButtonPlaysNoSoundAndClearsTheSelectionAndTheSlot) {
    Build({{"Hats", 5}}, 18, true);
    Step();
    Open(0);
    EXPECT_EQ(1, Count("Sounds/dressClick"));
    Button(2)->changeDressUpItem();
    EXPECT_EQ(1, Count("Sounds/dressupApply"));
    engine::Audio::Recorder().Clear();
    Haptics::Clear();

    Button(0)->changeDressUpItem();
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_EQ(1u, Haptics::Requests().size());
    EXPECT_EQ(card, Background(2));
    EXPECT_FALSE(Button(2)->isToggled);
    EXPECT_EQ(card, Background(0)) << "the take-off button keeps its own look";
    EXPECT_EQ(nullptr, Find("Character/Slot0")->GetComponent<engine::SpriteRenderer>()->sprite());
    EXPECT_EQ(0, Slot(0)->score);
}

TEST_F(GridTest, ASecondTapOnTheWornItemPutsItOnAgainAndKeepsTheMark) {
    Build({{"Hats", 5}}, 18, true);
    Step();
    Open(0);
    engine::Audio::Recorder().Clear();
    Haptics::Clear();
    int putOns = 0;
    auto id = GameManager::UpdateDressUpItem.Subscribe([&putOns](int item) { putOns += item == 4; });
    Button(4)->changeDressUpItem();
    Button(4)->changeDressUpItem();
    GameManager::UpdateDressUpItem.Unsubscribe(id);
    EXPECT_EQ(2, putOns);
    EXPECT_EQ(2, Count("Sounds/dressupApply"));
    EXPECT_EQ(2u, Haptics::Requests().size());
    EXPECT_EQ(selectMark, Background(4));
    EXPECT_FALSE(Button(4)->isToggled) << "the put-on's own selection reset clears it, so every tap puts on";
    EXPECT_EQ(Category(0).itemsInfo[3].itemSprite, SlotPicture(0)->sprite());
}

TEST_F(GridTest, ATooSmallPoolShowsWhatItHasAndSaysSo) {
    Build({{"Hats", 5}}, 4);
    Step();
    Open(0);
    EXPECT_EQ(Range(0, 3), ShownButtons());
    EXPECT_TRUE(engine::Log::Contains("the pool has 4 buttons, the category needs 6"));
}

TEST_F(GridTest, TheSetUpHelpersNumberNameAndShowThePool) {
    Build({{"Hats", 5}}, 6);
    engine::GameObject* content = Find("Canvas/Grid/Content");
    Find("Canvas/Grid")->SetActive(true);
    for (int k = 0; k < 6; ++k) Button(k)->ID = 40 + k;
    Button(2)->gameObject()->SetActive(true);
    Button(4)->gameObject()->SetActive(true);

    auto* numbering = content->AddComponent<GridVisualizationHelper>();
    numbering->getData();
    EXPECT_EQ(0, Button(0)->ID);
    EXPECT_EQ(1, Button(2)->ID);
    EXPECT_EQ(2, Button(4)->ID);
    EXPECT_EQ(41, Button(1)->ID) << "hidden buttons are left alone";
    numbering->removeButton();
    EXPECT_NE(nullptr, Find("Canvas/Grid/Content/B4/Item 2"));

    auto* showAll = content->AddComponent<UIElementShuffler>();
    showAll->getNormalData();
    EXPECT_EQ(6u, showAll->gridBtns.size());
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(Button(k)->gameObject()->activeSelf()) << k;
}

TEST_F(GridTest, ThePreviewHelperWrapsAroundTheFolder) {
    Build({{"Hats", 1}});
    std::filesystem::create_directories(contentDir_ / "resources" / "DressUP" / "7");
    for (int n = 0; n < 4; ++n) std::ofstream(contentDir_ / "resources" / "DressUP" / "7" / (std::to_string(n) + ".png"));
    auto* viewer = engine::Runtime::ActiveScene()->CreateObject("Viewer")->AddComponent<AssetViewHelper>();
    viewer->address = "DressUP";
    viewer->folderName = 7;
    viewer->currentIndex = 3;
    viewer->ShowNextElement();
    EXPECT_EQ(0, viewer->currentIndex);
    viewer->ShowPreviousElement();
    EXPECT_EQ(3, viewer->currentIndex);
    viewer->ShowPreviousElement();
    EXPECT_EQ(2, viewer->currentIndex);
}

}  // namespace
