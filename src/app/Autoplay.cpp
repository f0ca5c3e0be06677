/*
 * Plays whole rounds of the game through its interface by feeding pointer presses and releases at
 * the widgets' screen positions. Poll drives a stage machine, one small step a call, from the menu
 * through matching, dressing, preview and result and back to the menu, where the round is reported
 * and the next begins. Stages tap through TryTap and give up through TimedOut, which measures game
 * time from stageStart_. The win and lose events only set verdict_, which the result stage reads
 * later.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetQueries.h"
#include "game/battle/MatchMaking.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/progression/MainMenu.h"
#include "game/shell/ShowAndHidePanels.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/GameManager.h"
#include "game/wardrobe/GridBtnHandler.h"

namespace {

// Screens wait this long (game seconds) before the player gives up on them.
constexpr double kSceneLimit = 15;
constexpr double kMatchingLimit = 20;
// Covers both the wait for the verdict and the tap on the close button, since the result stage
// does not restart its clock in between.
constexpr double kResultLimit = 90;
// A short pause between the player's own actions, as a person would leave.
constexpr double kThinkTime = 0.4;

bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The name alone is not enough: a load still pending could replace the scene that is being
// checked.
bool SceneReady(const char* name) {
    return engine::SceneManager::ActiveSceneName() == name && engine::SceneManager::PendingLoads() == 0;
}

/// The first button at or below `root` whose scene-wired click calls `method`.
engine::GameObject* ButtonCalling(engine::GameObject* root, const std::string& method) {
    if (!root) return nullptr;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
        for (const engine::PersistentCall& call : button->onClick.persistentCalls())
            if (call.method == method) return button->gameObject();
    return nullptr;
}

/// The panel button of the current scene that opens `panelId`.
engine::GameObject* PanelButton(const std::string& panelId) {
    for (ShowAndHidePanels* b : engine::Runtime::FindObjectsOfType<ShowAndHidePanels>())
        if (b->panelType == PanelShowOrHide::Show && b->PanelId == panelId) return b->gameObject();
    return nullptr;
}

}  // namespace

// An xorshift state of 0 would stay 0, so 1 is added: seed 0 starts from 1 instead of giving the
// same choice each time.
Autoplay::Autoplay(int rounds, uint64_t seed) : rounds_(rounds), random_(seed * 2654435761u + 1) {
    winSubscription_ = UIHandler::OnGameWin.Subscribe([this] { verdict_ = 1; });
    loseSubscription_ = UIHandler::OnGameLose.Subscribe([this] { verdict_ = -1; });
    stageStart_ = engine::Time::time();
}

int Autoplay::Pick(int count) {
    // xorshift64*: the player's choices repeat for a seed without touching the game's draws.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    // The product wraps at 64 bits and its top 31 bits are kept, which fit a non-negative int; the
    // remainder then gives 0 to count - 1. For example, 17 with a count of 5 picks 2.
    return count <= 0 ? 0 : static_cast<int>((random_ * 2685821657736338717ull >> 33) % static_cast<uint64_t>(count));
}

// Restarts the stage clock and forgets the widget being watched. releaseAt_ is kept, because the
// press that caused the change of stage still needs its release on the next Poll. A caller that
// wants a longer pause must set nextActionAt_ after this call.
void Autoplay::Enter(Stage stage) {
    stage_ = stage;
    stageStart_ = engine::Time::time();
    nextActionAt_ = stageStart_ + kThinkTime;
    steadyObject_ = nullptr;
    blocked_.clear();
}

void Autoplay::Fail(const std::string& why) {
    std::fprintf(stderr, "autoplay: round %d: %s\n", round_, why.c_str());
    std::fflush(stderr);
    failed_ = true;
}

// Fails the run once the limit is reached and adds the last reason a tap was refused, as in "no
// play button within 15 s (nothing to tap)". Before that it returns false, so a stage can call it
// on each unsuccessful poll.
bool Autoplay::TimedOut(double seconds, std::string_view waitingFor) {
    if (engine::Time::time() - stageStart_ < seconds) return false;
    Fail(std::string("no ").append(waitingFor) + " within " + std::to_string(static_cast<int>(seconds)) + " s" +
         (blocked_.empty() ? "" : " (" + blocked_ + ")"));
    return true;
}

// Presses the centre of the widget if a player could do so now, and returns true when the press is
// sent; the release follows on the next Poll. At least two calls are needed, because the first
// only notes the position. After a false result, a non-null steadyObject_ means that the widget
// passed the other checks and only has to hold still.
bool Autoplay::TryTap(engine::GameObject* object) {
    // Whatever stops a tap also ends the wait for that widget to hold still.
    engine::GameObject* watched = std::exchange(steadyObject_, nullptr);
    if (!object || !object->activeInHierarchy()) {
        blocked_ = object ? object->Path() + " is not active" : "nothing to tap";
        return false;
    }
    if (!engine::IsInteractable(object)) {
        blocked_ = object->Path() + " is not interactable";
        return false;
    }
    std::optional<engine::Rect> rect = engine::ScreenRectOf(object);
    if (!rect) {
        blocked_ = object->Path() + " has no place on the screen";
        return false;
    }
    const engine::Vector2 point = rect->center();
    if (point.x < 0 || point.y < 0 || point.x > engine::Screen::width() || point.y > engine::Screen::height()) {
        blocked_ = object->Path() + " is off the screen";
        return false;
    }
    engine::GameObject* hit = engine::EventSystem::RaycastAt(point);
    // The hit may be a part inside the widget, such as a label, or a parent that holds it;
    // anything else would take the tap instead.
    if (!hit || (!IsWithin(hit, object) && !IsWithin(object, hit))) {
        blocked_ = object->Path() + " is covered" + (hit ? " by " + hit->Path() : "");
        return false;
    }
    // Widgets still sliding in would move away between the press and the release.
    const bool steady = watched == object && steadyPoint_.x == point.x && steadyPoint_.y == point.y;
    // Remembered for the next call, which compares the centre exactly, so a shift of a fraction of
    // a pixel counts as moving.
    steadyObject_ = object;
    steadyPoint_ = point;
    if (!steady) {
        blocked_ = object->Path() + " is moving";
        return false;
    }
    engine::Input::FeedPointerButton(point, true);
    releaseAt_ = point;
    steadyObject_ = nullptr;
    blocked_.clear();
    nextActionAt_ = engine::Time::time() + kThinkTime;
    return true;
}

void Autoplay::Poll() {
    if (done()) return;
    // The release comes before the think-time check, so a press lasts only until the next call and
    // not 0.4 s.
    if (releaseAt_) {
        engine::Input::FeedPointerButton(*releaseAt_, false);
        releaseAt_.reset();
        return;
    }
    if (engine::Time::time() < nextActionAt_) return;
    switch (stage_) {
        case Stage::Launch:
        case Stage::Back:
            if (SceneReady("MainMenu") && MainMenu::Instance() && MainMenu::Instance()->started()) {
                if (stage_ == Stage::Back) {
                    Report();
                    // Report may have ended the last round; entering the menu would overwrite the
                    // Done stage.
                    if (done()) return;
                }
                Enter(Stage::Menu);
                return;
            }
            TimedOut(kSceneLimit, "main menu");
            return;
        case Stage::Menu: StepMenu(); return;
        case Stage::Matching: {
            engine::GameObject* start = nullptr;
            if (MatchMaking* matching = Matching()) start = matching->StartBtn;
            if (start && start->activeInHierarchy() && TryTap(start)) {
                Enter(Stage::Versus);
                return;
            }
            TimedOut(kMatchingLimit, "start button on the matching panel");
            return;
        }
        case Stage::Versus:
            // The state of the round before is cleared here; a verdict_ left over would make the
            // result stage look for a panel at once.
            if (SceneReady("GamePlayScene") && GameManager::Instance() && GameManager::Instance()->started()) {
                pendingCategories_.clear();
                pagePlanned_ = false;
                onMakeUpPage_ = false;
                wantItem_ = false;
                previewPressed_ = false;
                verdict_ = 0;
                Enter(Stage::Dressing);
                nextActionAt_ = engine::Time::time() + 1.5;  // the category bar slides in
                return;
            }
            TimedOut(kSceneLimit, "gameplay scene after the versus screen");
            return;
        case Stage::Dressing: StepDressing(); return;
        case Stage::Preview: {
            UIHandler* ui = UIHandler::Instance();
            engine::GameObject* preview = ui && ui->previewBtn ? ui->previewBtn->gameObject() : nullptr;
            if (TryTap(preview)) {
                Enter(Stage::Result);
                return;
            }
            TimedOut(kSceneLimit, "preview button");
            return;
        }
        case Stage::Result: StepResult(); return;
        case Stage::Done: return;
    }
}

MatchMaking* Autoplay::Matching() {
    MatchMaking* matching = matching_.Get();
    if (!matching || !matching->gameObject()->activeInHierarchy()) {
        matching = engine::Runtime::FindObjectOfType<MatchMaking>();
        matching_.Reset(matching);
    }
    return matching;
}

void Autoplay::StepMenu() {
    MainMenu* menu = MainMenu::Instance();
    // The notice comes before the play button. After the accept tap the stage stays the same, and
    // later polls reach the play button once the notice is hidden.
    if (engine::GameObject* notice = menu ? menu->privacyPanel.Get() : nullptr; notice && notice->activeInHierarchy()) {
        engine::GameObject* accept = ButtonCalling(notice, "AcceptPrivacyPolicy");
        if (!accept) return Fail("the privacy notice has no accept button");
        if (!TryTap(accept)) TimedOut(kSceneLimit, "tappable accept button on the privacy notice");
        return;
    }
    if (TryTap(PanelButton("Matching"))) {
        Enter(Stage::Matching);
        return;
    }
    TimedOut(kSceneLimit, "play button");
}

// Lists the indices of the category buttons now shown and shuffles them. Needs a live GameManager,
// which StepDressing checks first, and returns false if no button is shown.
bool Autoplay::PlanPage() {
    pendingCategories_.clear();
    const std::vector<engine::Ref<engine::GameObject>>& buttons = GameManager::Instance()->dressUpBtns;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[i] && buttons[i]->activeInHierarchy()) pendingCategories_.push_back(i);
    // Fisher-Yates: each entry swaps with itself or one before it. With three entries, Pick(3) and
    // then Pick(2) lead to 3 * 2 = 6 orders.
    for (int i = static_cast<int>(pendingCategories_.size()) - 1; i > 0; --i)
        std::swap(pendingCategories_[i], pendingCategories_[Pick(i + 1)]);
    pagePlanned_ = true;
    return !pendingCategories_.empty();
}

// Opens a category, taps an item and repeats until the page's list is empty, first on the dress
// page and then on the make-up page. Each successful tap restarts stageStart_, so the limit
// applies to a single tap and not to the whole stage.
void Autoplay::StepDressing() {
    GameManager* round = GameManager::Instance();
    if (!round) return Fail("the gameplay scene lost its round controller");
    if (wantItem_) {
        // A random item of the open grid that is on the screen now (id 0 takes the item off).
        std::vector<engine::GameObject*> items;
        for (GridBtnHandler* b : engine::Runtime::FindObjectsOfType<GridBtnHandler>()) {
            if (b->ID <= 0 || !b->gameObject()->activeInHierarchy()) continue;
            std::optional<engine::Rect> rect = engine::ScreenRectOf(b->gameObject());
            const engine::Vector2 centre = rect ? rect->center() : engine::Vector2{-1, -1};
            if (centre.x >= 0 && centre.x <= engine::Screen::width() && centre.y >= 0 &&
                centre.y <= engine::Screen::height())
                items.push_back(b->gameObject());
        }
        if (items.empty()) {
            TimedOut(kSceneLimit, "item buttons in the grid of category " + std::to_string(GameManager::DressID));
            return;
        }
        // The same item is kept while it settles; a fresh pick on each poll could keep changing
        // the widget, and TryTap would start over.
        engine::GameObject* choice = steadyObject_ ? steadyObject_ : items[Pick(static_cast<int>(items.size()))];
        if (TryTap(choice)) {
            wantItem_ = false;
            pendingCategories_.erase(pendingCategories_.begin());
            stageStart_ = engine::Time::time();
        } else if (!steadyObject_) {
            TimedOut(kSceneLimit, "tappable item button");
        }
        return;
    }
    if (!pagePlanned_ && !PlanPage())
        return Fail(std::string("no category button is shown on the ") + (onMakeUpPage_ ? "make-up" : "dress") +
                    " page");
    // A newly planned page with no buttons fails above, so an empty list here means the categories
    // of this page are finished.
    if (pendingCategories_.empty()) {
        if (onMakeUpPage_) {
            Enter(Stage::Preview);
            return;
        }
        UIHandler* ui = UIHandler::Instance();
        if (TryTap(ui ? ui->makeUpBtn.Get() : nullptr)) {
            onMakeUpPage_ = true;
            pagePlanned_ = false;
            stageStart_ = engine::Time::time();
            nextActionAt_ = engine::Time::time() + 1.5;  // the make-up bar slides in
        } else if (!steadyObject_) {
            TimedOut(kSceneLimit, "tappable make-up toggle");
        }
        return;
    }
    // The category stays at the front of the list until its item is tapped, which removes it
    // above.
    const engine::Ref<engine::GameObject>& category = round->dressUpBtns[pendingCategories_.front()];
    if (TryTap(category.Get())) {
        wantItem_ = true;
        stageStart_ = engine::Time::time();
        nextActionAt_ = engine::Time::time() + 0.8;  // the grid opens and fills
    } else if (!steadyObject_) {
        TimedOut(kSceneLimit, "tappable category button " + std::to_string(pendingCategories_.front()));
    }
}

void Autoplay::StepResult() {
    UIHandler* ui = UIHandler::Instance();
    if (!ui) return Fail("the gameplay scene lost its interface controller");
    if (verdict_ == 0) {
        TimedOut(kResultLimit, "verdict after the preview");
        return;
    }
    engine::GameObject* panel = verdict_ > 0 ? ui->winPanel.Get() : ui->LosePanel.Get();
    engine::GameObject* close = ButtonCalling(panel, "closeBtn");
    if (!close) return Fail(std::string("the ") + (verdict_ > 0 ? "win" : "lose") + " panel has no close button");
    if (GameManager* round = GameManager::Instance()) {
        // Read before the tap, because closing leads back to the menu, where Report prints them. A
        // missing or different component counts as 0.
        auto* player = dynamic_cast<ScoreHandler*>(round->playerScore.Get());
        auto* opponent = dynamic_cast<ScoreHandler*>(round->enemyScore.Get());
        playerTotal_ = player ? player->totalScore : 0;
        opponentTotal_ = opponent ? opponent->totalScore : 0;
    }
    reward_ = UIHandler::totalReward;
    if (TryTap(close)) {
        Enter(Stage::Back);
        return;
    }
    TimedOut(kResultLimit, "tappable close button on the result panel");
}

// Prints the round and either ends the run or moves on: with rounds_ at 3, the report of round 2
// leads to round 3, and that of round 3 sets Done.
void Autoplay::Report() {
    std::printf("round %d: player %d, opponent %d, %s, reward %d, trophies %d, gems %d, city %d\n", round_,
                playerTotal_, opponentTotal_, verdict_ > 0 ? "win" : "loss", reward_,
                PlayerPrefsManager::trophiesCount(), PlayerPrefsManager::gemsCount(),
                PlayerPrefsManager::currentCity());
    std::fflush(stdout);
    if (round_ >= rounds_) {
        stage_ = Stage::Done;
        return;
    }
    ++round_;
}
