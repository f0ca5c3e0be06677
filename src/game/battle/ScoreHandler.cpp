/*
 * Scores one dressed character and plays the reveal of its total. An opponent rolls its outfit and
 * points when enabled, while the player's are gathered from the worn slots by calculateScore; both
 * end up in score and dressUpSp, which are matched by index. CalculateFinalScore then turns them
 * into points per slot and RevealTotal zooms the character in, flies the items to the total label
 * in batches and zooms back. Fading and draw order work on AllSps, so getAllSps must have filled
 * it first.
 */
#include "game/battle/ScoreHandler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/SoundsManager.h"
#include "game/wardrobe/DressUpItem.h"

namespace {

constexpr float kZoomFactor = 1.1f;
constexpr float kZoomSeconds = 1.0f;
// Longer than kZoomSeconds, so the character stands still for a quarter of a second before the
// first items fly.
constexpr float kZoomInHold = 1.25f;
constexpr float kZoomBackHold = 1.0f;
// Added on the way in and subtracted on the way back, so the two shifts cancel out.
constexpr int kZoomSortingShift = 15;
constexpr float kMoveTime = 1.0f;
constexpr int kBatchSize = 4;
constexpr float kPulseFactor = 1.045f;
constexpr float kPulseSeconds = 0.5f;
// Random::Range leaves out its upper bound for integers, so the bonus is 0 to 3.
constexpr int kPlayerBonusMaxExclusive = 4;
constexpr float kPoseSeconds = 1.0f;
constexpr float kWinnerScale = 1.1f;
constexpr int kWinnerSortingShift = 50;
constexpr float kLoserScale = 0.9f;
constexpr engine::Vector3 kLoserPosition{1.75f, -0.35f, 0};
// Negative, so the loser's sprites drop behind others that shared their order.
constexpr int kLoserSortingShift = -2;

// Reads the colour back first so that the sprite's tint survives the change of alpha.
void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color c = renderer.color();
    c.a = alpha;
    renderer.color(c);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// A world point in canvas units (lower-left origin), through the main camera.
engine::Vector2 WorldToCanvas(engine::Vector3 world) {
    // Without a main camera no projection is possible and the world x and y are used as they are.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return world.xy();
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Canvas::ScreenToCanvas({screen.x, screen.y});
}

// Widgets without a RectTransform stay where they are.
void PlaceWidget(engine::GameObject& widget, engine::Vector2 canvasPoint) {
    if (auto* rect = widget.GetComponent<engine::RectTransform>()) rect->anchoredPositionForNextLayout(canvasPoint);
}

/// How far a points label climbs above its item before it heads for the total, and how far
/// apart the labels of one batch spread so that labels of neighbouring items stay readable.
constexpr float kPopupRise = 120;
constexpr float kPopupSpread = 120;
// The share of the flight spent climbing: 0.3 of a one-second flight is 0.3 seconds.
constexpr float kPopupRiseShare = 0.3f;

}  // namespace

void ScoreHandler::Describe(engine::TypeBuilder<ScoreHandler>& t) {
    t.Field("charType", &ScoreHandler::charType)
        .Field("itemsInfo", &ScoreHandler::itemsInfo)
        .Field("AllSps", &ScoreHandler::AllSps)
        .Field("dressUpSp", &ScoreHandler::dressUpSp)
        .Field("totalScore", &ScoreHandler::totalScore)
        .Field("nameCanvas", &ScoreHandler::nameCanvas)
        .Field("TotalScoreText", &ScoreHandler::TotalScoreText)
        .Field("itemTemplate", &ScoreHandler::itemTemplate)
        .Field("movementCurve", &ScoreHandler::movementCurve)
        .Field("revealSpot", &ScoreHandler::revealSpot)
        .Field("slotAnchors", &ScoreHandler::slotAnchors)
        .Field("pointsPopup", &ScoreHandler::pointsPopup)
        .Field("popupParent", &ScoreHandler::popupParent)
        .Method("randomizeCharacter", &ScoreHandler::randomizeCharacter)
        .Method("getAllSps", &ScoreHandler::getAllSps)
        .Method("SetEnemySortingOrder", &ScoreHandler::SetEnemySortingOrder)
        .Method("calculateScore", &ScoreHandler::calculateScore)
        .Method("WinSituation", &ScoreHandler::WinSituation);
}

// Every enabling dresses an opponent anew and leaves its sprites transparent until something such
// as FadeInSprites raises their alpha. For the player the call returns at once.
void ScoreHandler::OnEnable() { randomizeCharacter(); }

void ScoreHandler::randomizeCharacter() {
    if (charType == charTypes::player) return;
    score.clear();
    for (size_t i = 0; i < itemsInfo.size(); ++i) {
        ItemInfoForUnlock* category = itemsInfo[i].get();
        engine::SpriteRenderer* slot = i < dressUpSp.size() ? dressUpSp[i].Get() : nullptr;
        // The loop ends at the first gap instead of skipping it. Skipping would push later points
        // to an earlier index, and score[i] would no longer belong to dressUpSp[i].
        if (!category || category->itemsInfo.empty() || !slot) {
            engine::Log::Warning("ScoreHandler: the opponent has no category item or slot renderer for slot " +
                                 std::to_string(i) + "; it stays undressed from there on");
            break;
        }
        const ItemData& item =
            category->itemsInfo[engine::Random::Range(0, static_cast<int>(category->itemsInfo.size()))];
        slot->sprite(item.itemSprite);
        // A rolled item counts one point less than its data says: 5 becomes 4. An item of 1 point
        // becomes 0 and is passed over in the reveal.
        score.push_back(item.itemPoints - 1);
    }
    // RevealTotal adds to this field, so it has to start from zero.
    totalScore = 0;
    getAllSps();
}

// Inactive children are included, so a piece that is switched on later is already faded and sorted
// with the rest. The list is rebuilt on each call, which also makes every sprite transparent.
void ScoreHandler::getAllSps() {
    AllSps.clear();
    for (engine::SpriteRenderer* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        AllSps.emplace_back(renderer);
        SetAlpha(*renderer, 0);
    }
}

void ScoreHandler::SetEnemySortingOrder() { ShiftSortingOrders(-1); }

// Moves all sprites by the same amount, so their order among themselves is kept. Before getAllSps
// has run the list is empty and nothing moves.
void ScoreHandler::ShiftSortingOrders(int by) {
    for (const auto& ref : AllSps)
        if (engine::SpriteRenderer* renderer = ref.Get()) renderer->sortingOrder(renderer->sortingOrder() + by);
}

// For an opponent only the name canvas is shown, because its points were set when it was dressed.
// For the player, one entry per worn slot goes onto score and dressUpSp together; both lists must
// be equally long beforehand for the indexes to match.
void ScoreHandler::calculateScore() {
    if (nameCanvas) nameCanvas->SetActive(true);
    if (charType == charTypes::enemy) return;
    dressUpItems.clear();
    totalScore = 0;
    // One bonus for the whole outfit, so every worn slot gains the same.
    const int bonus = engine::Random::Range(0, kPlayerBonusMaxExclusive);
    for (DressUpItem* slot : gameObject()->GetComponentsInChildren<DressUpItem>()) {
        dressUpItems.emplace_back(slot);
        // The bonus is added to empty slots too, but SlotPoints drops those later. A slot of 5
        // with a bonus of 2 stores 7.
        score.push_back(slot->score + bonus);
        // The slot's assigned renderer comes first; the one on its own object is the fallback.
        engine::SpriteRenderer* renderer =
            slot->sprite ? slot->sprite.Get() : slot->GetComponent<engine::SpriteRenderer>();
        dressUpSp.emplace_back(renderer);
    }
}

// Fades each sprite from the alpha it has now, so one that is partly visible does not jump back.
// From 0.2, halfway through, it stands at 0.2 + 0.8 * 0.5 = 0.6.
engine::Task ScoreHandler::FadeInSprites(float duration) {
    std::unordered_map<engine::SpriteRenderer*, float> initialAlphas;
    for (const auto& ref : AllSps)
        if (engine::SpriteRenderer* renderer = ref.Get()) initialAlphas.emplace(renderer, renderer->color().a);
    float elapsedTime = 0;
    while (elapsedTime < duration) {
        elapsedTime += engine::Time::deltaTime();
        const float t = Clamp01(elapsedTime / duration);
        for (const auto& ref : AllSps) {
            engine::SpriteRenderer* renderer = ref.Get();
            if (!renderer) continue;
            // A renderer that was not recorded at the start continues from its current alpha.
            const float initial = initialAlphas.count(renderer) ? initialAlphas[renderer] : renderer->color().a;
            SetAlpha(*renderer, initial + (1 - initial) * t);
        }
        co_await engine::NextFrame();
    }
    // Ends on exactly 1, and also covers a duration of zero, where the loop does not run.
    for (const auto& ref : AllSps)
        if (engine::SpriteRenderer* renderer = ref.Get()) SetAlpha(*renderer, 1);
}

// Zooming in is relative to the current scale, while zooming back goes to the absolute oldScale
// and oldPosition. RevealTotal must therefore store those two before it starts the zoom in.
engine::Task ScoreHandler::ZoomCharacter(bool moveIn) {
    co_await engine::NextFrame();
    engine::GameObject* self = gameObject();
    if (moveIn) {
        engine::Tween::Scale(self, transform().localScale() * kZoomFactor, kZoomSeconds).SetEase(engine::Ease::OutQuad);
        engine::Tween::Move(self, revealSpot, kZoomSeconds).SetEase(engine::Ease::OutQuad);
        ShiftSortingOrders(kZoomSortingShift);
        co_await engine::Wait(kZoomInHold);
    } else {
        engine::Tween::Scale(self, oldScale, kZoomSeconds).SetEase(engine::Ease::OutQuad);
        engine::Tween::Move(self, oldPosition, kZoomSeconds).SetEase(engine::Ease::OutQuad);
        ShiftSortingOrders(-kZoomSortingShift);
        co_await engine::Wait(kZoomBackHold);
    }
}

// Gives the point where the flying item copies should end. Without a label they head for the
// character itself.
engine::Vector3 ScoreHandler::LabelWorldPosition() const {
    engine::Text* label = TotalScoreText.Get();
    if (!label) return transform().position();
    const engine::Vector3 at = label->transform().position();
    // A widget stands in canvas units; the copies are world objects seen by the main camera.
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !label->gameObject()->GetComponentInParent<engine::Canvas>()) return at;
    const engine::Vector2 screen = engine::Canvas::CanvasToScreen({at.x, at.y});
    // The depth passed is the distance from the camera to the plane z = 0: a camera at z = -10
    // gives 10. With another depth a perspective camera would return a point beside the label.
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().position().z});
    world.z = 0;
    return world;
}

// The anchor is in the slot's local space, so the point follows the character's zoom and the
// slot's pulse. A slot without an anchor uses its origin, and one without a renderer uses the
// character's position.
engine::Vector3 ScoreHandler::SlotWorldPosition(size_t index) const {
    const engine::SpriteRenderer* renderer = index < dressUpSp.size() ? dressUpSp[index].Get() : nullptr;
    if (!renderer) return transform().position();
    const engine::Vector2 anchor = index < slotAnchors.size() ? slotAnchors[index] : engine::Vector2{};
    return renderer->transform().TransformPoint({anchor.x, anchor.y, 0});
}

// The counterpart of LabelWorldPosition for the points popups, which are widgets and need canvas
// units.
engine::Vector2 ScoreHandler::LabelCanvasPosition() const {
    if (engine::Text* label = TotalScoreText.Get()) return label->transform().position().xy();
    return WorldToCanvas(transform().position());
}

// Returns null when the template or parent is not set or the copy fails; RevealTotal then flies
// the item without a popup.
engine::GameObject* ScoreHandler::MakePointsPopup(int32_t points) const {
    if (!pointsPopup || !popupParent) return nullptr;
    engine::GameObject* popup = engine::SceneLoader::Instantiate(pointsPopup.name, popupParent.Get());
    if (!popup) return nullptr;
    if (engine::Text* text = popup->GetComponentInChildren<engine::Text>()) text->text("+" + std::to_string(points));
    return popup;
}

void ScoreHandler::ShowTotal(int32_t shown) {
    engine::Text* label = TotalScoreText.Get();
    if (!label) return;
    std::string text = std::to_string(shown);
    // RevealTotal calls this on every frame of a flight, so the text is written only when the
    // number has changed.
    if (label->text() != text) label->text(std::move(text));
}

void ScoreHandler::PlayPopSound() {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::dressClick, false);
}

// Returns one entry per score, with 0 for a slot that has no renderer or no sprite, so positions
// still match dressUpSp.
std::vector<int32_t> ScoreHandler::SlotPoints() const {
    std::vector<int32_t> points;
    points.reserve(score.size());
    for (size_t index = 0; index < score.size(); ++index) {
        const engine::SpriteRenderer* renderer = index < dressUpSp.size() ? dressUpSp[index].Get() : nullptr;
        points.push_back(renderer && renderer->sprite() ? score[index] : 0);
    }
    return points;
}

engine::Task ScoreHandler::CalculateFinalScore() { return RevealTotal(SlotPoints()); }

// The points are taken by value because the coroutine outlives the call: a reference to the
// temporary from SlotPoints would dangle after the first wait.
engine::Task ScoreHandler::RevealTotal(std::vector<int32_t> slotPoints) {
    struct Flight {
        engine::Ref<engine::GameObject> copy;
        engine::Ref<engine::GameObject> popup;
        size_t slot = 0;
        engine::Vector2 popupFrom{};
    };
    const float moveTime = kMoveTime;
    const int batchSize = kBatchSize;
    const int itemCount = static_cast<int>(slotPoints.size());
    // Rounds up, so a last partial batch counts: 9 items give (9 + 3) / 4 = 3 batches. No items
    // give 0, and only the two zooms play.
    const int batchCount = (itemCount + batchSize - 1) / batchSize;
    if (!TotalScoreText) engine::Log::Warning("ScoreHandler: " + gameObject()->Path() + " has no TotalScoreText");

    oldScale = transform().localScale();
    oldPosition = transform().position();
    // What the label showed when this batch began, for its count-up.
    int32_t batchTotalBefore = totalScore;
    engine::SequenceHandle zoomIn = StartSequence(ZoomCharacter(true));
    // Item positions are read after the zoom has finished, so the flights start from where the
    // slots really are.
    co_await engine::WaitFor(zoomIn);

    for (int batchIndex = 0; batchIndex < batchCount; ++batchIndex) {
        const int startIndex = batchIndex * batchSize;
        const int endIndex = std::min(startIndex + batchSize, itemCount);
        // Fetches the renderer anew at each use, because a pointer kept across a wait could belong
        // to an object that has since been destroyed.
        auto slotRenderer = [this](int index) -> engine::SpriteRenderer* {
            return index < static_cast<int>(dressUpSp.size()) ? dressUpSp[index].Get() : nullptr;
        };

        std::vector<Flight> itemBatch;
        for (int index = startIndex; index < endIndex; ++index) {
            engine::SpriteRenderer* renderer = slotRenderer(index);
            // Slots worth nothing get no flight and add nothing to the total.
            if (slotPoints[index] == 0 || !renderer) continue;
            Flight flight;
            flight.slot = static_cast<size_t>(index);
            if (engine::GameObject* copy =
                    itemTemplate ? engine::SceneLoader::Instantiate(itemTemplate.name) : nullptr) {
                copy->transform().position(SlotWorldPosition(flight.slot));
                copy->transform().localRotation(0);
                flight.copy.Reset(copy);
            }
            flight.popup.Reset(MakePointsPopup(slotPoints[index]));
            itemBatch.push_back(flight);
            totalScore += slotPoints[index];
        }
        // The total is already final before the flight begins; only the label lags behind. Going
        // from 10 to 19 with the curve at 0.5, it shows 10 + floor(9 * 0.5) = 14.
        const int32_t totalBefore = batchTotalBefore;
        batchTotalBefore = totalScore;
        // The batch's labels spread side by side above their items, in slot order.
        for (size_t k = 0; k < itemBatch.size(); ++k) {
            // Centres the labels around their items: four get offsets of -180, -60, 60 and 180, a
            // single one gets 0. The size is at least 1 inside this loop, so the unsigned
            // subtraction cannot wrap.
            const float spread = (static_cast<float>(k) - static_cast<float>(itemBatch.size() - 1) / 2) * kPopupSpread;
            itemBatch[k].popupFrom = WorldToCanvas(SlotWorldPosition(itemBatch[k].slot)) + engine::Vector2{spread, 0};
        }
        if (!itemBatch.empty()) PlayPopSound();

        std::vector<engine::Vector3> recordedScales;
        std::vector<int> recordedOrders;
        // Records every slot of the batch, even those without a flight, so that index - startIndex
        // finds the right entry. It has to happen before the pulse changes the scales.
        for (int index = startIndex; index < endIndex; ++index) {
            engine::SpriteRenderer* renderer = slotRenderer(index);
            recordedScales.push_back(renderer ? renderer->transform().localScale() : engine::Vector3{1, 1, 1});
            recordedOrders.push_back(renderer ? renderer->sortingOrder() : 0);
        }

        float elapsedTime = 0;
        while (elapsedTime < moveTime) {
            elapsedTime += engine::Time::deltaTime();
            const float t = Clamp01(elapsedTime / moveTime);
            // Clamped so that a curve that overshoots cannot carry items past the label or the
            // count past the total.
            const float c = Clamp01(movementCurve.Evaluate(t));
            // Both label positions are worked out again each frame, so the flight follows a label
            // or camera that moves.
            const engine::Vector3 target = LabelWorldPosition();
            const engine::Vector2 labelAt = LabelCanvasPosition();
            // The climb eases out and then holds: at t = 0.15 it is half done in time and 90 of
            // 120 units high, and from t = 0.3 it stays at 120.
            const float rise =
                kPopupRise * engine::Easing::Evaluate(engine::Ease::OutQuad, Clamp01(t / kPopupRiseShare));
            for (const Flight& flight : itemBatch) {
                engine::SpriteRenderer* renderer = slotRenderer(static_cast<int>(flight.slot));
                if (!renderer) continue;
                const engine::Vector3 recorded = recordedScales[flight.slot - startIndex];
                // The target is based on the recorded scale, not the current one, so repeating the
                // call each frame does not make the item grow further.
                engine::Tween::Scale(renderer->gameObject(), recorded * kPulseFactor, kPulseSeconds);
                if (engine::GameObject* copy = flight.copy.Get()) {
                    const engine::Vector3 from = SlotWorldPosition(flight.slot);
                    copy->transform().position(from + (target - from) * c);
                }
                if (engine::GameObject* popup = flight.popup.Get()) {
                    const engine::Vector2 risen = flight.popupFrom + engine::Vector2{0, rise};
                    // Blends from the rising point to the label, so the climb and the flight
                    // overlap without a jump.
                    PlaceWidget(*popup, risen + (labelAt - risen) * c);
                }
            }
            // The label counts up as the batch flies in and reaches its total only as it lands.
            if (totalScore != totalBefore)
                ShowTotal(totalBefore +
                          static_cast<int32_t>(std::floor(static_cast<float>(totalScore - totalBefore) * c)));
            co_await engine::NextFrame();
        }
        for (const Flight& flight : itemBatch)
            if (engine::GameObject* popup = flight.popup.Get()) engine::Runtime::Destroy(popup);

        // Puts the copies exactly on the label even if the curve ended below 1.
        const engine::Vector3 landing = LabelWorldPosition();
        for (const Flight& flight : itemBatch)
            if (engine::GameObject* copy = flight.copy.Get()) copy->transform().position(landing);
        for (int index = startIndex; index < endIndex; ++index) {
            engine::SpriteRenderer* renderer = slotRenderer(index);
            if (!renderer) continue;
            // The shrink runs on while the next batch starts, which is fine because that batch
            // works on other slots.
            engine::Tween::Scale(renderer->gameObject(), recordedScales[index - startIndex], kPulseSeconds);
            renderer->sortingOrder(recordedOrders[index - startIndex]);
        }
        // Writes the exact total, whatever value the curve ended on.
        if (engine::Text* label = TotalScoreText.Get()) label->text(std::to_string(totalScore));
    }

    engine::SequenceHandle zoomBack = StartSequence(ZoomCharacter(false));
    co_await engine::WaitFor(zoomBack);
}

// Takes the pose for the result. Scale and draw order change relative to their present values, so
// a second call would add to the first, whereas the target position is fixed.
void ScoreHandler::WinSituation(bool isWon) {
    if (nameCanvas) nameCanvas->SetActive(false);
    engine::GameObject* self = gameObject();
    if (isWon) {
        engine::Tween::Scale(self, transform().localScale() * kWinnerScale, kPoseSeconds);
        engine::Tween::Move(self, {0, 0, 0}, kPoseSeconds);
        ShiftSortingOrders(kWinnerSortingShift);
    } else {
        engine::Tween::Scale(self, transform().localScale() * kLoserScale, kPoseSeconds);
        engine::Tween::Move(self, kLoserPosition, kPoseSeconds);
        ShiftSortingOrders(kLoserSortingShift);
    }
}
