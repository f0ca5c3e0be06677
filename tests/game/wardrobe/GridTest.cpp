/*
 * Opens categories of different sizes on one shared pool of grid buttons and checks which buttons
 * show, how wide the strip gets, which button carries the selection mark and what a tap does to
 * the character's slot. Button 0 takes the outfit off, so button n stands for item n - 1 and a
 * category of n items needs n + 1 buttons. The last two tests call editor-style helpers directly,
 * without running a frame.
 */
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
    // The button's own image carries the card or the selection mark, while the child Item holds
    // the item's picture.
    engine::SpritePtr Background(int id) { return Button(id)->GetComponent<engine::Image>()->sprite(); }
    engine::SpritePtr Picture(int id) {
        return Find("Canvas/Grid/Content/B" + std::to_string(id) + "/Item")->GetComponent<engine::Image>()->sprite();
    }
    // Both ends are included: Range(0, 5) gives six ids, one for the take-off button and five for
    // items.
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
    // Five items and the take-off button make 6 times 100 = 600.
    EXPECT_FLOAT_EQ(6 * kButtonWidth, ContentWidth()) << "the strip ends at its last button";
    EXPECT_TRUE(Find("Canvas/Grid")->activeSelf());
    EXPECT_EQ("downGridEnable", Find("Canvas/Grid")->GetComponent<engine::Animator>()->CurrentStateName());
}

TEST_F(GridTest, TheContentEndsAtTheLastShownButtonWhateverWasOpenedBefore) {
    // Long, mid-sized and short categories in an order that once carried room from one to the next.
    const int counts[] = {12, 9, 5, 14, 13, 8, 7, 11, 16};
    std::vector<TestCategory> categories;
    for (int n : counts) categories.push_back({"N" + std::to_string(n), n});
    // The longest category has 16 items and needs 17 buttons, which the default pool of 18 covers.
    Build(categories);
    engine::HorizontalLayoutGroup* row = grid->layoutGroup.Get();
    row->spacing(-20);
    row->padding({14, 6, 0, 0});
    Step();
    for (size_t c = 0; c < std::size(counts); ++c) {
        SCOPED_TRACE(counts[c]);
        Open(static_cast<int>(c));
        EXPECT_EQ(Range(0, counts[c]), ShownButtons());
        const int buttons = counts[c] + 1;
        // For 12 items this is 14 + 1300 - 240 + 6 = 1080. The negative spacing counts between
        // buttons, one time fewer than there are buttons, and the padding counts once at either
        // end.
        EXPECT_FLOAT_EQ(14 + buttons * kButtonWidth - 20 * (buttons - 1) + 6, ContentWidth());
    }
}

TEST_F(GridTest, TwoRowsFillColumnsTopToBottomAndTheStripEndsAtTheLastColumn) {
    const int counts[] = {9, 4, 10};
    std::vector<TestCategory> categories;
    for (int n : counts) categories.push_back({"N" + std::to_string(n), n});
    Build(categories);
    engine::HorizontalLayoutGroup* row = grid->layoutGroup.Get();
    row->rows(2);
    row->spacing(10);
    row->padding({4, 4, 0, 0});
    Step();
    for (size_t c = 0; c < std::size(counts); ++c) {
        SCOPED_TRACE(counts[c]);
        Open(static_cast<int>(c));
        Step();
        // The second added 1 rounds up: 9 items give 10 buttons and 5 columns, 4 give 5 buttons
        // and 3 columns, 10 give 11 buttons and 6 columns, so the last width is 8 + 600 + 50 =
        // 658.
        const int columns = (counts[c] + 1 + 1) / 2;  // the take-off button and the items, two a column
        EXPECT_FLOAT_EQ(8 + columns * kButtonWidth + 10 * (columns - 1), ContentWidth());
    }
    // The last opening (10 items, 11 buttons): ids 0 and 1 share the first column, 10 sits alone in the sixth.
    auto place = [&](int id) { return Button(id)->GetComponent<engine::RectTransform>()->GetWorldRect(); };
    EXPECT_FLOAT_EQ(place(0).x, place(1).x);
    EXPECT_GT(place(0).y, place(1).y) << "the first of a column is on top";
    EXPECT_FLOAT_EQ(place(2).x, place(0).x + kButtonWidth + 10);
    EXPECT_FLOAT_EQ(place(10).x, place(0).x + 5 * (kButtonWidth + 10));
    EXPECT_FLOAT_EQ(place(10).y, place(0).y);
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
    // Both categories use pool button 3, so opening Wigs must paint over the mark that Hats left
    // on it, and reopening Hats must bring it back.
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
    // Drops the sounds of the opening and the put-on, and the next line their haptics, so what
    // follows belongs to the take-off tap alone.
    engine::Audio::Recorder().Clear();
    Haptics::Clear();

    Button(0)->changeDressUpItem();
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_EQ(1u, Haptics::Requests().size());
    EXPECT_EQ(card, Background(2));
    EXPECT_FALSE(Button(2)->isToggled);
    EXPECT_EQ(card, Background(0)) << "the take-off button keeps its own look";
    EXPECT_EQ(nullptr, Find("Character/Slot0")->GetComponent<engine::SpriteRenderer>()->sprite());
    // Button 2 had put on itemsInfo[1], worth 11 points, which have to go together with the
    // picture.
    EXPECT_EQ(0, Slot(0)->score);
}

TEST_F(GridTest, ASecondTapOnTheWornItemPutsItOnAgainAndKeepsTheMark) {
    Build({{"Hats", 5}}, 18, true);
    Step();
    Open(0);
    engine::Audio::Recorder().Clear();
    Haptics::Clear();
    int putOns = 0;
    // The comparison adds 1 for item 4 and 0 for other numbers, so unrelated put-ons leave the
    // count alone.
    auto subscription = GameManager::UpdateDressUpItem.Subscribe([&putOns](int item) { putOns += item == 4; });
    Button(4)->changeDressUpItem();
    Button(4)->changeDressUpItem();
    subscription.Disconnect();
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
    // The take-off button uses one of the four, so three of the five items are shown.
    EXPECT_EQ(Range(0, 3), ShownButtons());
    EXPECT_TRUE(engine::Log::Contains("the pool has 4 buttons, the category needs 6"));
}

TEST_F(GridTest, TheSetUpHelpersNumberNameAndShowThePool) {
    Build({{"Hats", 5}}, 6);
    engine::GameObject* content = Find("Canvas/Grid/Content");
    Find("Canvas/Grid")->SetActive(true);
    // The ids are moved to 40 to 45, so a renumbered button can be told from one left alone.
    for (int k = 0; k < 6; ++k) Button(k)->ID = 40 + k;
    Button(2)->gameObject()->SetActive(true);
    Button(4)->gameObject()->SetActive(true);

    auto* numbering = content->AddComponent<GridVisualizationHelper>();
    numbering->getData();
    // The shown buttons are 0, which the scene file turns on, and 2 and 4 from above; they get 0,
    // 1 and 2 in pool order.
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
    // The folder is DressUP/7 below the resource root and holds four files, so the last index is 3
    // and one step on from it wraps to 0.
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
