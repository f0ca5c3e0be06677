/*
 * Checks when the engine calls a component's lifecycle methods, in which order objects update, and
 * what lookups, subscriptions and destruction do in between. Recorder components append each
 * callback to a shared list, and Step() from the fixture runs whole frames, so a test changes the
 * scene, steps and compares the list. Awake and OnEnable happen inside the call that adds or
 * activates, whereas Start and Update need a frame. The list is global and is emptied before each
 * test.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Runtime;

namespace {

std::vector<std::string> calls;

struct Recorder : engine::Component {
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Adding the component may already record calls under the default label "r". With label "a",
// "r.Awake" becomes "a" plus ".Awake". On an inactive object nothing has been recorded yet, and
// the label alone takes care of later calls.
Recorder* AddRecorder(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    // Labels are set after AddComponent's Awake; rename the calls it recorded.
    for (auto& c : calls)
        if (c.rfind("r.", 0) == 0) c = label + c.substr(1);
    r->label = label;
    return r;
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it sets up the engine that the tests use.
        EngineTest::SetUp();
        calls.clear();
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceStartWaitsForTheNextFrame) {
    GameObject* o = Runtime::ActiveScene()->CreateObject("A");
    AddRecorder(o, "a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = Runtime::ActiveScene()->CreateObject("P");
    GameObject* child = Runtime::ActiveScene()->CreateObject("C", parent);
    // The child's own flag stays on; it is inactive only through its parent, and that must be
    // enough to hold back even Awake.
    parent->SetActive(false);
    AddRecorder(child, "c");
    Step(2);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
    calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable"})) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndStopsItsUpdates) {
    GameObject* o = Runtime::ActiveScene()->CreateObject("A");
    Recorder* r = AddRecorder(o, "a");
    Step();
    calls.clear();
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(calls, (Calls{"a.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsGoneForLookupsAtOnceAndFreedAtFrameEnd) {
    struct Destroyer : engine::Component {
        engine::Ref<GameObject> victim;
        // Starts as true so that the test fails if Update never reaches the lookup.
        bool foundAfter = true;
        void Update() override {
            // The reference turns false once its object is destroyed, which ends the work in later
            // frames.
            if (!victim) return;
            Runtime::Destroy(victim.Get());
            foundAfter = Runtime::FindIncludingInactive("Victim") != nullptr;
        }
    };
    GameObject* killer = Runtime::ActiveScene()->CreateObject("Killer");
    GameObject* victim = Runtime::ActiveScene()->CreateObject("Victim");
    auto* d = killer->AddComponent<Destroyer>();
    AddRecorder(victim, "v");
    d->victim = victim;
    engine::Ref<GameObject> watch(victim);
    Step();
    EXPECT_FALSE(d->foundAfter);
    EXPECT_FALSE(watch) << "freed at the end of the frame";
    // The victim comes after the killer in hierarchy order: destroyed first, it gets no Update.
    EXPECT_EQ(calls, (Calls{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : engine::Component {
        bool done = false;
        void Update() override {
            if (done) return;
            // Set before spawning, so that exactly one object is created however many frames run.
            done = true;
            AddRecorder(Runtime::ActiveScene()->CreateObject("New"), "n");
        }
    };
    Runtime::ActiveScene()->CreateObject("S")->AddComponent<Spawner>();
    Step();
    // The new component wakes inside the running Update, but that frame neither starts nor updates
    // it.
    EXPECT_EQ(calls, (Calls{"n.Awake", "n.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

// The recorders are added in the order b, a1, a, yet the updates come as a, a1, b. The order thus
// follows the hierarchy, parent before child and sibling after sibling, and not the order of
// adding.
TEST_F(LifecycleTest, ChildrenUpdateInHierarchyOrder) {
    GameObject* a = Runtime::ActiveScene()->CreateObject("A");
    GameObject* b = Runtime::ActiveScene()->CreateObject("B");
    GameObject* a1 = Runtime::ActiveScene()->CreateObject("A1", a);
    AddRecorder(b, "b");
    AddRecorder(a1, "a1");
    AddRecorder(a, "a");
    Step();
    // The first frame also contains the Start calls; dropping it leaves a frame of updates only.
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"a.Update", "a1.Update", "b.Update"}));
}

// The steps build on each other, each starting from the hierarchy the previous one left, so their
// order in the table matters. An update order remembered from the frame before would show up as a
// wrong list.
TEST_F(LifecycleTest, UpdatesFollowEveryHierarchyChangeFromOneFrameToTheNext) {
    GameObject* a = Runtime::ActiveScene()->CreateObject("A");
    GameObject* b = Runtime::ActiveScene()->CreateObject("B");
    GameObject* c = Runtime::ActiveScene()->CreateObject("C", a);
    Recorder* ra = AddRecorder(a, "a");
    AddRecorder(b, "b");
    AddRecorder(c, "c");
    Step();
    // Runs one frame and returns just the labels of the components that updated: "a2.Start" is
    // skipped, "a2.Update" gives "a2".
    auto updatesOfNextFrame = [] {
        calls.clear();
        Step();
        Calls updates;
        for (const auto& call : calls)
            if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.find('.')));
        return updates;
    };
    EXPECT_EQ(updatesOfNextFrame(), (Calls{"a", "c", "b"}));

    const struct {
        const char* change;
        // The change is stored as a function so that it happens when its step is reached and not
        // while the table is built.
        std::function<void()> apply;
        Calls expected;
    } steps[] = {
        {"sibling order", [&] { b->SetAsFirstSibling(); }, {"b", "a", "c"}},
        {"a new parent", [&] { c->SetParent(b); }, {"b", "c", "a"}},
        {"a deactivated parent", [&] { b->SetActive(false); }, {"a"}},
        {"the parent back", [&] { b->SetActive(true); }, {"b", "c", "a"}},
        {"a disabled component", [&] { ra->SetEnabled(false); }, {"b", "c"}},
        {"a component added (updates once started)", [&] { AddRecorder(a, "a2"); }, {"b", "c", "a2"}},
        {"a survivor of scene loads comes after the scene", [&] { engine::DontDestroyOnLoad(b); }, {"a2", "b", "c"}},
        {"a destroyed object", [&] { Runtime::Destroy(c); }, {"a2", "b"}},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(updatesOfNextFrame(), step.expected) << step.change;
    }
}

TEST_F(LifecycleTest, LookupsFollowHierarchyAndActiveFlags) {
    GameObject* root = Runtime::ActiveScene()->CreateObject("Root");
    GameObject* hidden = Runtime::ActiveScene()->CreateObject("Hidden", root);
    GameObject* shown = Runtime::ActiveScene()->CreateObject("Shown", root);
    hidden->SetActive(false);
    AddRecorder(hidden, "h");
    AddRecorder(shown, "s");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The hidden object is the first child, so it is found first as soon as inactive objects
    // count.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "h");
    EXPECT_EQ(Runtime::Find("Root/Hidden"), nullptr);
    EXPECT_EQ(Runtime::FindIncludingInactive("Root/Hidden"), hidden);
    EXPECT_EQ(hidden->Path(), "Root/Hidden");
    shown->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), shown);
}

TEST_F(LifecycleTest, AnUpdateInheritedFromABaseRunsEveryFrameBesideComponentsWithoutOne) {
    struct Counter : engine::Component {
        int frames = 0;
        void Update() override { ++frames; }
    };
    // Has no Update of its own, so the engine has to recognise the one inherited from Counter. The
    // plain components on either side have none at all.
    struct Inheriting : Counter {};
    struct Plain : engine::Component {};
    GameObject* o = Runtime::ActiveScene()->CreateObject("O");
    o->AddComponent<Plain>();
    auto* counter = o->AddComponent<Inheriting>();
    o->AddComponent<Plain>();
    Step(4);
    EXPECT_EQ(counter->frames, 4);
}

TEST_F(LifecycleTest, LookupsByBaseOrInterfaceFindEveryComponentOfTheKindOnly) {
    // Not a component type itself, so it can be found only through a component that also derives
    // from it.
    struct Listener {
        virtual ~Listener() = default;
    };
    struct Plain : engine::Component {};
    struct Base : engine::Component {};
    struct Derived : Base {};
    struct Listening : engine::Component, Listener {};
    GameObject* o = Runtime::ActiveScene()->CreateObject("O");
    o->AddComponent<Plain>();
    // Asked first where there is no match, then again once one was added.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(o->GetComponents<Base>().size(), pass == 0 ? 0u : 2u);
        EXPECT_EQ(o->GetComponent<Listener>() != nullptr, pass == 1);
        if (pass == 0) {
            o->AddComponent<Base>();
            o->AddComponent<Derived>();
            o->AddComponent<Listening>();
        }
    }
    // Components come back in the order they were added, which puts the derived one at index 1
    // behind the base.
    EXPECT_EQ(o->GetComponent<Derived>(), dynamic_cast<Derived*>(o->GetComponents<Base>()[1]));
    EXPECT_EQ(o->GetComponents<engine::Component>().size(), 4u);
}

// World position is kept by recomputing the local one: x is (4 - 10) / 2 = -3 and y is (6 - 0) / 2
// = 3. Going back, -3 * 2 + 10 gives the world x of 4 again.
TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
    GameObject* a = Runtime::ActiveScene()->CreateObject("A");
    GameObject* b = Runtime::ActiveScene()->CreateObject("B");
    a->transform().localPosition({10, 0, 0});
    a->transform().localScale({2, 2, 1});
    b->transform().localPosition({4, 6, 1});
    b->SetParent(a);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -3);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 3);
    EXPECT_FLOAT_EQ(b->transform().position().x, 4);
    EXPECT_FLOAT_EQ(b->transform().position().z, 1);
}

namespace {

// Global, so it outlives the components that subscribe to it; a subscription left behind would
// still be counted after the object is gone.
engine::Event<int> heard;

// Holds two subscriptions with different lifetimes. The one made in OnEnable ends with each
// disabling and stores v; the one made in Start lasts as long as the component and stores -v, so
// the list shows which of them heard a value.
struct Hearer : engine::Component {
    std::vector<int> values;
    void OnEnable() override { ListenWhileEnabled(heard.Subscribe(this, &Hearer::Hear)); }
    void Start() override { Listen(heard.Subscribe([this](int v) { values.push_back(-v); })); }
    void Hear(int v) { values.push_back(v); }
};

}  // namespace

TEST_F(LifecycleTest, SubscriptionsEndWhenTheirComponentIsDisabledOrDestroyed) {
    GameObject* object = Runtime::ActiveScene()->CreateObject("Hearer");
    auto* hearer = object->AddComponent<Hearer>();
    Step();  // Start: the life-long subscription
    heard.Raise(1);
    hearer->SetEnabled(false);
    heard.Raise(2);
    hearer->SetEnabled(true);
    heard.Raise(3);
    // Value 1 reaches both, the OnEnable subscription first. While disabled, only the lasting one
    // hears 2. Enabling subscribes again at the end of the list, so for 3 the order is reversed.
    EXPECT_EQ((std::vector<int>{1, -1, -2, -3, 3}), hearer->values);  // re-subscribed last

    Runtime::Destroy(object);
    // Destroyed objects are freed at the end of a frame, so one has to pass before counting.
    Step();
    EXPECT_EQ(0u, heard.SubscriberCount());
}

namespace {

struct ImpatientLoader : engine::Component {
    // Starts as true, so a false afterwards shows that the load was called and refused.
    bool loaded = true;
    engine::GameObject* victim = nullptr;
    void Update() override {
        loaded = engine::SceneManager::LoadScene("Anything");
        engine::Runtime::DestroyImmediate(victim);
    }
};

}  // namespace

TEST_F(LifecycleTest, ImmediateLoadsAndDestructionAreRefusedInsideAFrame) {
    GameObject* victim = Runtime::ActiveScene()->CreateObject("Victim");
    auto* loader = Runtime::ActiveScene()->CreateObject("Loader")->AddComponent<ImpatientLoader>();
    loader->victim = victim;
    Step();
    EXPECT_FALSE(loader->loaded);
    EXPECT_TRUE(engine::Log::Contains("SceneManager::LoadScene is refused inside a frame's callbacks; use SceneManager::LoadSceneAsync"));
    EXPECT_TRUE(engine::Log::Contains("Runtime::DestroyImmediate is refused inside a frame's callbacks; use Runtime::Destroy"));
    // The refused destruction must leave the victim alive and findable, not merely log a message.
    EXPECT_EQ(victim, Runtime::Find("Victim"));
    // Once the frame is over the runtime must no longer count as being inside callbacks, or later
    // immediate calls would be refused as well.
    EXPECT_FALSE(Runtime::busy());
}

TEST(EngineAssertDeathTest, ReachingThroughAStaleRefAborts) {
    engine::Assertions::SetFatal(true);
    // A default reference points to no object, so using it must abort with a message and not read
    // through a null pointer.
    engine::Ref<engine::GameObject> stale;
    EXPECT_DEATH_IF_SUPPORTED(stale->name(), "a member reached through a stale or empty Ref");
}
