/*
 * Drives sequences, which are coroutines run by a component, together with delayed calls, posted
 * work and random draws, by advancing simulated frames. A test builds a component with Make, hands
 * a Task to StartSequence, moves time on with Step and then checks which frames the body resumed
 * in. Expected counts follow from a default step of one sixtieth of a second, so the number of
 * steps before and after an expectation matters. The random tests use no frames and depend on the
 * seed alone.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "support/EngineTest.h"

using engine::Runtime;
using engine::Task;

namespace {

// Records the frame number at each resume, so a test can check both how often and when a body ran
// on. Ping has to be listed in Describe because Invoke looks it up by its text name.
struct Sequencer : engine::Component {
    std::vector<int64_t> resumedAtFrame;
    int calls = 0;
    void Ping() { ++calls; }
    static void Describe(engine::TypeBuilder<Sequencer>& t) { t.Method("Ping", &Sequencer::Ping); }

    Task WaitThenMark(float seconds) {
        co_await engine::Wait(seconds);
        resumedAtFrame.push_back(engine::Time::frameCount());
    }
    Task Forever() {
        for (;;) {
            co_await engine::NextFrame();
            resumedAtFrame.push_back(engine::Time::frameCount());
        }
    }
};
// The registered name, not the C++ one, appears in log messages; the refusal test below matches on
// it.
ENGINE_REGISTER_TYPE_AS(Sequencer, "TestSequencer");

class SequenceTest : public EngineTest {
protected:
    Sequencer* Make() { return Runtime::ActiveScene()->CreateObject("S")->AddComponent<Sequencer>(); }
};

}  // namespace

TEST_F(SequenceTest, ATenthOfASecondWaitResumesOnTheSixthFrameAtSixtyFramesASecond) {
    Sequencer* s = Make();
    Step();  // frame 1
    // Started after frame 1, the wait gathers 5/60 = 0.083 s by frame 6, still short of 0.1, and
    // reaches 6/60 in frame 7.
    s->StartSequence(s->WaitThenMark(0.1f));
    Step(5);
    EXPECT_TRUE(s->resumedAtFrame.empty());
    Step();
    EXPECT_EQ(s->resumedAtFrame, (std::vector<int64_t>{7}));
}

TEST_F(SequenceTest, AFrameLongerThanTheWaitResumesItOnceInTheNextFrame) {
    Sequencer* s = Make();
    s->StartSequence(s->WaitThenMark(0.1f));
    Step(1, 0.5f);
    // The first half-second frame already covers the wait. The three further frames show that the
    // surplus 0.4 s causes no second resume.
    Step(3, 0.5f);
    EXPECT_EQ(s->resumedAtFrame, (std::vector<int64_t>{1}));
}

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
    Sequencer* s = Make();
    bool ran = false;
    auto body = [&]() -> Task {
        ran = true;
        co_await engine::NextFrame();
    };
    s->StartSequence(body());
    EXPECT_TRUE(ran);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheUpdatesOfTheSameFrame) {
    struct Probe : engine::Component {
        std::vector<std::string>* log;
        void Update() override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    Sequencer* s = Make();
    s->gameObject()->AddComponent<Probe>()->log = &log;
    // A lambda coroutine reads its captures through the closure object, so the closure must stay
    // in a named local for as long as the sequence can resume.
    auto body = [&]() -> Task {
        co_await engine::EndOfFrame();
        log.push_back("end of frame");
    };
    // This frame runs before the sequence exists and accounts for the first "update" in the
    // expected log.
    Step();
    s->StartSequence(body());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "end of frame"}));
}

TEST_F(SequenceTest, WaitingForAnotherSequenceAndStoppingAll) {
    Sequencer* s = Make();
    // 0.05 s is three frames: after two steps 2/60 = 0.033 s have passed, and the third completes
    // the wait.
    engine::SequenceHandle inner = s->StartSequence(s->WaitThenMark(0.05f));
    bool after = false;
    auto outer = [&]() -> Task {
        co_await engine::WaitFor(inner);
        after = true;
    };
    s->StartSequence(outer());
    Step(2);
    EXPECT_FALSE(after);
    Step(1);
    EXPECT_TRUE(after) << "resumes in the frame the other one finished";

    s->StartSequence(s->Forever());
    Step(2);
    s->StopAllSequences();
    size_t marks = s->resumedAtFrame.size();
    Step(3);
    EXPECT_EQ(s->resumedAtFrame.size(), marks);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsSequencesButDisablingTheComponentDoesNot) {
    Sequencer* s = Make();
    s->StartSequence(s->Forever());
    // Disabling comes first, so the two marks expected below are both made while the component is
    // disabled.
    s->SetEnabled(false);
    Step(2);
    EXPECT_EQ(s->resumedAtFrame.size(), 2u);
    s->gameObject()->SetActive(false);
    Step(2);
    // Reactivating must not revive the stopped sequence, so the count stays at 2.
    s->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(s->resumedAtFrame.size(), 2u);
}

TEST_F(SequenceTest, ASequenceNeverOutlivesItsComponent) {
    Sequencer* s = Make();
    s->StartSequence(s->Forever());
    Runtime::Destroy(s->gameObject());
    Step(3);
    EXPECT_EQ(engine::Scheduler::RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsByNameEachRunOnce) {
    Sequencer* s = Make();
    s->Invoke("Ping", 0.1f);
    s->Invoke("Ping", 0.2f);
    // An unknown name is logged at the call itself, before any frame has run.
    s->Invoke("Missing", 0.1f);
    EXPECT_TRUE(engine::Log::Contains("has no operation Missing"));
    EXPECT_TRUE(s->IsInvoking("Ping"));
    // Six frames make 0.1 s, enough for the first call but not for the second, which needs twelve.
    Step(6);
    EXPECT_EQ(s->calls, 1);
    Step(30);
    EXPECT_EQ(s->calls, 2);
    EXPECT_FALSE(s->IsInvoking());
}

TEST_F(SequenceTest, TimeScaleSlowsWaits) {
    Sequencer* s = Make();
    engine::Time::timeScale(0.5f);
    s->StartSequence(s->WaitThenMark(0.1f));
    // At half speed a frame adds 1/120 s: eleven give 0.092 s, and the twelfth reaches 0.1.
    Step(11);
    EXPECT_TRUE(s->resumedAtFrame.empty());
    Step(1);
    EXPECT_EQ(s->resumedAtFrame.size(), 1u);
}

TEST_F(SequenceTest, WorkPostedFromAnotherThreadRunsOnTheFrameLoop) {
    std::thread::id ranOn;
    std::thread worker([&] { engine::MainThreadQueue::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first guarantees that the work is queued and makes the read of ranOn below free of a
    // race. A default thread id equals that of no running thread, so it means "not run yet".
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RandomTest, IntegerDrawsExcludeTheMaximumAndFloatDrawsIncludeBothEnds) {
    engine::Random::Seed(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        // 6 is the largest value that can be drawn from 3 to 7. With four possible values, 2000
        // draws leave practically no chance of missing either end.
        sawMax |= v == 6;
        float f = engine::Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range returns its bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    engine::Random::Seed(9);
    int a = engine::Random::Range(0, 1000);
    engine::Random::Seed(9);
    EXPECT_EQ(engine::Random::Range(0, 1000), a);
}

// GCC 12 destroys the temporaries of a co_await expression twice; with the awaiter built first,
// as Task.h asks, a condition's captures are released exactly once.
TEST_F(SequenceTest, AConditionsCapturesAreReleasedExactlyOnce) {
    Sequencer* s = Make();
    auto flag = std::make_shared<bool>(false);
    // The pointer is passed as a parameter, not captured, so the coroutine frame holds its own
    // copy and the closure holds none.
    auto body = [](std::shared_ptr<bool> f) -> Task {
        auto flagSet = engine::WaitUntil([f] { return *f; });
        co_await flagSet;
    };
    s->StartSequence(body(flag));
    Step();
    *flag = true;
    Step();
    EXPECT_EQ(engine::Scheduler::RunningCount(), 0u);
    // Only the local pointer is left. A missed release would leave the count above 1, and a double
    // one would take it too low.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(SequenceTest, ASequenceRunsOnlyOnTheComponentWhoseBodyItRuns) {
    Sequencer* owner = Make();
    Sequencer* other = Make();
    // The body is bound to owner, so starting it on other yields a handle that tests false and
    // leaves nothing running.
    EXPECT_FALSE(other->StartSequence(owner->WaitThenMark(0)));
    EXPECT_TRUE(engine::Log::Contains("refused a sequence of another component (TestSequencer)"));
    EXPECT_EQ(0u, engine::Scheduler::RunningCount());

    engine::SequenceHandle own = owner->StartSequence(owner->WaitThenMark(0));
    // Even a wait of zero seconds suspends, so the sequence is still running when StartSequence
    // returns.
    EXPECT_TRUE(own.IsRunning());
    auto lambdaBody = []() -> Task { co_await engine::NextFrame(); };
    EXPECT_TRUE(other->StartSequence(lambdaBody()));  // a free body belongs to whoever starts it
}
