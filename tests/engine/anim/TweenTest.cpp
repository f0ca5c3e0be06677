/*
 * Checks the tween engine, from moves, scales and fades to values passed to a callback. A test
 * creates objects in the active scene, starts tweens through the static functions, keeps a handle
 * where it needs one, and advances time with Step, sixty steps to the second. Much of it concerns
 * lifetime: a newer tween replaces an older one on the same property, a tween ends with its
 * object, and a stale handle does nothing.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Ease;
using engine::GameObject;
using engine::Runtime;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

namespace {

class TweenTest : public AnimTest {
protected:
    GameObject* Make(const char* name = "T") { return Runtime::ActiveScene()->CreateObject(name); }
};

// Compares by component, for values on the way, where float steps add up; finished tweens are
// often compared exactly instead.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenTest, MoveFollowsOutQuadAndLandsExactly) {
    GameObject* o = Make();
    o->transform().position({0, 0, 0});
    bool completed = false;
    TweenHandle h = Tween::Move(o, {10, -20, 0}, 1).OnComplete([&] { completed = true; });
    Step(30);
    // No ease was set, so the default OutQuad applies: halfway through it gives 0.75, hence 7.5
    // and -15.
    ExpectNear(o->transform().position(), {7.5f, -15, 0});
    EXPECT_TRUE(h.IsActive());
    Step(31);
    EXPECT_EQ(o->transform().position(), Vector3(10, -20, 0));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, LocalMoveYChangesOnlyTheVerticalAndScaleUsesItsEase) {
    // The parent is offset so that a mix-up of local and world position would show in the result.
    GameObject* parent = Make("P");
    GameObject* o = Runtime::ActiveScene()->CreateObject("C", parent);
    parent->transform().localPosition({100, 100, 0});
    o->transform().localPosition({3, 4, 5});
    Tween::LocalMoveY(o, -265, 0.5f);
    Tween::Scale(o, 2, 1).SetEase(Ease::Linear);
    Step(15);
    // Fifteen steps are half of the 0.5 s move, where OutQuad is 0.75: 4 - 269 * 0.75 = -197.75.
    // They are a quarter of the linear scale from 1 to 2, hence 1.25.
    ExpectNear(o->transform().localPosition(), {3, 4 + (-265 - 4) * 0.75f, 5}, 1e-2f);
    ExpectNear(o->transform().localScale(), {1.25f, 1.25f, 1.25f});
    Step(46);
    ExpectNear(o->transform().localPosition(), {3, -265, 5});
    ExpectNear(o->transform().localScale(), {2, 2, 2});
}

TEST_F(TweenTest, ANewerTweenOfTheSameObjectAndPropertyReplacesTheOlder) {
    GameObject* o = Make();
    bool oldCompleted = false;
    TweenHandle older = Tween::LocalMove(o, {100, 0, 0}, 1).OnComplete([&] { oldCompleted = true; });
    TweenHandle scale = Tween::Scale(o, 3, 1);
    Step(10);
    // A world move is the same channel as a local one; the scale tween is untouched.
    TweenHandle newer = Tween::Move(o, {0, 50, 0}, 0.5f).SetEase(Ease::Linear);
    EXPECT_FALSE(older.IsActive());
    EXPECT_TRUE(newer.IsActive());
    EXPECT_TRUE(scale.IsActive());
    // Kept to show at the end that the older tween had really moved the object before it was
    // replaced.
    const float xWhenReplaced = o->transform().position().x;
    Step(31);
    ExpectNear(o->transform().position(), {0, 50, 0});
    // Runs beyond the time at which the older tween would have ended, so any late write from it
    // would show.
    Step(40);
    ExpectNear(o->transform().position(), {0, 50, 0});
    EXPECT_FALSE(oldCompleted);
    EXPECT_GT(xWhenReplaced, 0);
    // A replaced handle stays stale even once its slot is reused.
    for (int i = 0; i < 5; ++i) Tween::Scale(Make(), 2, 1);
    // Called through the stale handle, this must neither finish one of the new tweens nor run the
    // old completion callback.
    older.SetDelay(5).Kill(true);
    EXPECT_FALSE(oldCompleted);
}

TEST_F(TweenTest, RenewedEveryFrameItKeepsEasingFromWhereItIs) {
    // A scale request renewed each frame starts from the current value each time.
    GameObject* o = Make();
    float last = 1;
    for (int i = 0; i < 20; ++i) {
        // Each new tween covers one step of its 0.5 s, where OutQuad gives about 0.066, so the
        // scale closes some 6.6 percent of the remaining gap per frame and never arrives.
        Tween::Scale(o, 1.045f, 0.5f);
        Step();
        const float now = o->transform().localScale().x;
        EXPECT_GT(now, last);
        EXPECT_LT(now, 1.045f);
        last = now;
    }
    // Twenty requests leave one tween, as each replaced the one before.
    EXPECT_EQ(Tween::ActiveCount(), 1u);
}

TEST_F(TweenTest, ATweenDiesWithItsObjectWithoutCompleting) {
    GameObject* o = Make();
    auto* probe = Make("Probe")->AddComponent<AlphaProbe>();
    bool completed = false;
    TweenHandle move = Tween::Move(o, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
    // This fade targets a component, the move above an object; both must end when the object
    // behind them is destroyed.
    TweenHandle fade = Tween::Fade(probe, 0, 1);
    Step(10);
    Runtime::Destroy(o);
    Runtime::Destroy(probe->gameObject());
    Step(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // Passes the time at which the move would have finished, to show that its callback does not
    // run late.
    Step(60);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    GameObject* o = Make();
    int completions = 0;
    Tween::LocalMove(o, {10, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // The start value is read when the delay ends, not at creation.
    Step(15);
    // Changed during the 0.5 s delay. The tween must start from 2 and not from 0, which makes its
    // midpoint 6.
    o->transform().localPosition({2, 0, 0});
    Step(15);
    EXPECT_NEAR(o->transform().localPosition().x, 2, 1e-3);
    // From here, 15 steps are half of one pass: 6 on the way out, then 10, then 6 on the way back,
    // and finally 2 again.
    Step(15);
    EXPECT_NEAR(o->transform().localPosition().x, 6, 0.05);
    Step(15);
    EXPECT_NEAR(o->transform().localPosition().x, 10, 0.05);
    Step(15);
    EXPECT_NEAR(o->transform().localPosition().x, 6, 0.05);
    Step(20);
    EXPECT_EQ(o->transform().localPosition().x, 2);
    // Two passes count as one completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndTimeScaleSlowsTweens) {
    GameObject* o = Make();
    TweenHandle h = Tween::LocalMove(o, {1, 0, 0}, 0.25f).SetLoops(-1).SetId("spin");
    // Two seconds make eight passes of the 0.25 s tween, and it is still active.
    Step(120);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(Tween::KillById("spin"), 1);
    EXPECT_FALSE(h.IsActive());

    engine::Time::timeScale(0.5f);
    GameObject* slow = Make("Slow");
    Tween::LocalMove(slow, {10, 0, 0}, 1).SetEase(Ease::Linear);
    // Sixty steps are one second of real time but half a second at this time scale, so x is
    // halfway to 10.
    Step(60);
    EXPECT_NEAR(slow->transform().localPosition().x, 5, 0.05);
    // The time scale belongs to the engine and not to this test, so it is put back.
    engine::Time::timeScale(1);
}

TEST_F(TweenTest, FromJumpsAtOnceAndKillCanComplete) {
    GameObject* o = Make();
    int completions = 0;
    TweenHandle h = Tween::LocalMove(o, {0, 0, 0}, 1).From({0, -400, 0}).OnComplete([&] { ++completions; });
    EXPECT_EQ(o->transform().localPosition(), Vector3(0, -400, 0));
    Step(5);
    // Killing with true first jumps to the end value and runs the callback, as if the tween had
    // finished.
    h.Kill(true);
    EXPECT_EQ(o->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(completions, 1);
    // Returns the number of tweens killed; none is left on the object.
    EXPECT_EQ(Tween::Kill(o), 0);
}

TEST_F(TweenTest, SetterTweensDriveValuesAndATweenMadeOnCompleteWaitsForTheNextStep) {
    GameObject* o = Make();
    float value = -1;
    engine::Color color;
    Tween::ColorTo(o, engine::Color(0, 0, 0, 0), engine::Color(1, 0.5f, 0, 1), 0.5f,
                   [&](engine::Color c) { color = c; })
        .SetEase(Ease::Linear);
    // The callbacks write to the locals by reference, so these must outlive the tweens. The colour
    // tween runs on the same object throughout and is not replaced by either value tween.
    Tween::Value(o, 0, 1, 0.09f, [&](float v) { value = v; }).OnComplete([&] {
        Tween::Value(o, 10, 20, 1, [&](float v) { value = v; });
    });
    // Six steps are 0.1 s, just past the 0.09 s duration, so the callback has started the
    // follow-up within the last of them.
    Step(6);
    EXPECT_EQ(value, 1);  // the follow-up was made during the step and has not run yet
    Step();
    EXPECT_GT(value, 10);
    Step(25);
    EXPECT_NEAR(color.r, 1, 1e-5);
    EXPECT_NEAR(color.g, 0.5f, 1e-5);
    EXPECT_NEAR(color.a, 1, 1e-5);
}

TEST_F(TweenTest, FadeDrivesAnAlphaTarget) {
    auto* probe = Make()->AddComponent<AlphaProbe>();
    probe->alpha = 0.2f;
    Tween::Fade(probe, 1, 1).SetEase(Ease::Linear);
    Step(30);
    // Halfway from 0.2 to 1 on a linear ease.
    EXPECT_NEAR(probe->alpha, 0.6f, 0.01);
    // A second fade of the same target replaces the first.
    Tween::Fade(probe, 0, 0.5f).SetEase(Ease::Linear);
    Step(31);
    EXPECT_EQ(probe->alpha, 0);
    // A component without an alpha gives an inactive handle and a log entry, so the caller gets no
    // crash and no running tween.
    struct NoAlpha : engine::Component {};
    EXPECT_FALSE(Tween::Fade(Make("Plain")->AddComponent<NoAlpha>(), 1, 1).IsActive());
    EXPECT_TRUE(engine::Log::Contains("no alpha to fade"));
}
