/*
 * Writes small JSON files to the test's content folder, loads them as scenes, templates or assets,
 * and checks the objects that come out. The component types here are registered under the names
 * that the JSON uses, and their Describe lists decide which fields can be read from a file. Direct
 * SceneLoader calls return a scene or an error text, while SceneManager calls also change the
 * active scene, at once or in a later frame. Frames are advanced with Step where a load or a
 * removal needs one.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/DataAsset.h"
#include "engine/data/PersistentCall.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Runtime;
using engine::SceneLoader;
using engine::SceneManager;

namespace {

// Has one field of each kind that the loader must read: numbers, text, a list, references to an
// object and to a component, and wired calls.
struct Widget : engine::Component {
    int count = 0;
    float speed = 0;
    std::string label;
    std::vector<int> numbers;
    engine::Ref<GameObject> other;
    engine::Ref<Widget> peer;
    engine::PersistentCalls onPress;
    // Left out of Describe, so neither files nor copies carry it. The value -1 shows that Receive
    // was never called.
    int received = -1;
    void Receive(int v) { received = v; }
    static void Describe(engine::TypeBuilder<Widget>& t) {
        t.Field("count", &Widget::count)
            .Field("speed", &Widget::speed)
            .Field("label", &Widget::label)
            .Field("numbers", &Widget::numbers)
            .Field("other", &Widget::other)
            .Field("peer", &Widget::peer)
            .Field("onPress", &Widget::onPress)
            .Method("Receive", &Widget::Receive);
    }
};
ENGINE_REGISTER_TYPE_AS(Widget, "TestWidget");

/// Survives scene loads like the game's persistent managers.
struct Keeper : engine::Component {
    // Static, so it outlives a single test and has to be cleared in SetUp.
    static inline engine::Ref<Keeper> instance;
    void Awake() override { engine::RegisterPersistent(instance, this); }
};
ENGINE_REGISTER_TYPE_AS(Keeper, "TestKeeper");

// Stands for data loaded from the assets folder; its name comes from the base class, not from
// Describe.
struct Settings : engine::DataAsset {
    int level = 0;
    static void Describe(engine::TypeBuilder<Settings>& t) { t.Field("level", &Settings::level); }
};
ENGINE_REGISTER_TYPE_AS(Settings, "TestSettings");

struct OneOfAKind : engine::Singleton<OneOfAKind> {};
ENGINE_REGISTER_TYPE_AS(OneOfAKind, "TestOneOfAKind");

// A refers to B and B/Child, which come later in the file, so references can be resolved only once
// all objects exist. B is inactive, which must not keep it from being found as a target. The
// "peer" entry names an object, but the field receives the Widget on it.
const char* kScene = R"({
  "objects": [
    {"name": "A", "position": [1, 2], "components": [
      {"type": "TestWidget", "count": 3, "speed": 1.5, "label": "hi", "numbers": [1, 2],
       "other": "B/Child", "peer": "B",
       "onPress": [{"target": "B", "component": "TestWidget", "method": "Receive", "arg": 7}]}
    ]},
    {"name": "B", "active": false, "components": [{"type": "TestWidget"}],
     "children": [{"name": "Child", "tag": "TagUI"}]}
  ]
})";

class SceneLoadingTest : public EngineTest {
protected:
    // The base fixture must be set up first. The build list gives "First" index 0 and "Second"
    // index 1, which the load by number relies on.
    void SetUp() override {
        EngineTest::SetUp();
        SceneLoader::InstallAsSceneFactory();
        SceneManager::SetBuildList({"First", "Second"});
        Keeper::instance = nullptr;
    }
    // Returns the message of a load that must fail. The null result is checked here, so callers
    // need to look only at the text.
    std::string LoadError(const std::string& sceneJson) {
        WriteContent("scenes/Broken.json", sceneJson);
        std::string error;
        EXPECT_EQ(SceneLoader::LoadScene("Broken", -1, error), nullptr);
        return error;
    }
};

}  // namespace

TEST_F(SceneLoadingTest, FieldsAndReferencesAreReadFromTheSceneFile) {
    WriteContent("scenes/First.json", kScene);
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* a = Runtime::Find("A");
    ASSERT_NE(a, nullptr);
    auto* w = a->GetComponent<Widget>();
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_EQ(w->label, "hi");
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(w->other->name(), "Child");
    EXPECT_EQ(w->other->tag(), "TagUI");
    EXPECT_EQ(w->peer->gameObject()->name(), "B");
    EXPECT_FLOAT_EQ(a->transform().position().y, 2);
    // B is inactive, so it is looked up with the variant that also covers inactive objects.
    EXPECT_FALSE(Runtime::FindIncludingInactive("B")->activeSelf());
    // Runs the call wired in the file: Receive on B's Widget with the argument 7, although B is
    // inactive.
    engine::InvokeAll(w->onPress);
    EXPECT_EQ(w->peer->received, 7);
}

TEST_F(SceneLoadingTest, ASceneFileRewrittenBetweenLoadsIsReadAnewEvenAtTheSameSize) {
    // Parsed files are kept between loads; a rewrite within the file clock's resolution, to
    // the same length, must still be seen.
    const std::string scene = R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "count": 1}]}]})";
    std::string rewritten = scene;
    // The text replaced, "count": 1 with its quotes, is ten characters long and so is the new one,
    // which keeps the file size the same.
    rewritten.replace(rewritten.find("\"count\": 1"), 10, "\"count\": 2");
    // Going back to the first text also shows that the result of an earlier load is not returned
    // for a later file.
    for (const std::string& text : {scene, rewritten, scene}) {
        WriteContent("scenes/First.json", text);
        std::string error;
        // The scene is owned by this pointer and never made active, so it is freed at the end of
        // each round.
        std::unique_ptr<engine::Scene> loaded = SceneLoader::LoadScene("First", 0, error);
        ASSERT_NE(loaded, nullptr) << error;
        EXPECT_EQ(loaded->roots().front()->GetComponent<Widget>()->count, text == scene ? 1 : 2);
    }
    // Neither a broken rewrite nor a removed file is served from memory.
    std::string error;
    WriteContent("scenes/First.json", "{\"objects\": [");
    EXPECT_EQ(SceneLoader::LoadScene("First", 0, error), nullptr);
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
    // The last good text was loaded three times before this, so a kept copy would be at hand; the
    // load must fail all the same.
    std::filesystem::remove(contentDir_ / "scenes/First.json");
    EXPECT_EQ(SceneLoader::LoadScene("First", 0, error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(SceneLoadingTest, LoaderErrorsNameFileObjectAndFieldAndCreateNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is the part of the message after the file name. Nested objects appear as
    // a path, such as A/B for a child B of A.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})", "object A: unknown component type \"NoSuchType\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "cuont": 1}]}]})", "object A: field cuont: TestWidget has no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "other": "Nowhere"}]}]})", "object A: field other: no object at \"Nowhere\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "TestWidget", "count": "x"}]}]}]})", "object A/B: field count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "onPress": [{"target": "A", "component": "TestWidget", "method": "Nope"}]}]}]})", "TestWidget has no operation Nope"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "onPress": [{"target": null, "method": "Receive"}]}]}]})", "a wired call needs a target object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestWidget", "onPress": [{"target": "A", "component": 3, "method": "Receive"}]}]}]})", "\"component\" must be a type name"},
        {R"({"objects": [{"name": "A", )", "malformed JSON"},
    };
    for (const Case& c : cases) {
        std::string error = LoadError(c.json);
        // The file name is checked apart from the detail, because it has to be in the message
        // whatever the fault.
        EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SceneLoadingTest, AnAssetIsNamedByItsNameStringOrElseByItsPath) {
    // Files are written below assets with an extension, but are loaded as "sets/Named", without
    // either.
    WriteContent("assets/sets/Named.json", R"({"type": "TestSettings", "name": "Hard", "level": 3})");
    WriteContent("assets/sets/Plain.json", R"({"type": "TestSettings"})");
    WriteContent("assets/sets/Numbered.json", R"({"type": "TestSettings", "name": 7})");
    std::string error;
    auto named = std::dynamic_pointer_cast<Settings>(engine::AssetDatabase::Load("sets/Named", error));
    ASSERT_TRUE(named) << error;
    EXPECT_EQ(named->name, "Hard");
    EXPECT_EQ(named->level, 3);
    auto plain = engine::AssetDatabase::Load("sets/Plain", error);
    ASSERT_TRUE(plain) << error;
    // Without a name string, the last part of the path "sets/Plain" becomes the name.
    EXPECT_EQ(plain->name, "Plain");
    // A name of the wrong type is an error; it does not fall back to the path.
    EXPECT_EQ(engine::AssetDatabase::Load("sets/Numbered", error), nullptr);
    EXPECT_NE(error.find("Numbered.json: the asset's \"name\" must be a string"), std::string::npos) << error;
}

TEST_F(SceneLoadingTest, AFailedLoadKeepsTheCurrentScene) {
    WriteContent("scenes/First.json", kScene);
    WriteContent("scenes/Second.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Index 1 is "Second" in the build list, whose only component has an unknown type.
    auto op = SceneManager::LoadSceneAsync(1);
    Step(2);
    // A finished operation is not always a successful one: isDone becomes true on failure too, so
    // code that waits must also look at failed.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(Runtime::Find("A"), nullptr);
}

TEST_F(SceneLoadingTest, AsyncLoadReplacesTheSceneInALaterFrameAndKeepsSurvivors) {
    WriteContent("scenes/First.json", R"({"objects": [{"name": "Keep", "components": [{"type": "TestKeeper"}]}, {"name": "Old"}]})");
    WriteContent("scenes/Second.json", R"({"objects": [{"name": "Keep", "components": [{"type": "TestKeeper"}]}, {"name": "New"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Kept as a plain pointer to compare identities after the load; it must still be the
    // registered instance then.
    Keeper* first = Keeper::instance.Get();
    ASSERT_NE(first, nullptr);

    auto op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(Runtime::Find("Old"), nullptr) << "nothing changes in the frame of the request";
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Runtime::Find("Old"), nullptr);
    EXPECT_NE(Runtime::Find("New"), nullptr);
    // The second scene brings its own Keeper, which registers in Awake and gives way to the first.
    // The check for a single instance comes one frame later.
    Step();
    EXPECT_EQ(Keeper::instance.Get(), first) << "the first instance stays, the duplicate removed itself";
    EXPECT_EQ(Runtime::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SceneLoadingTest, ASequenceCanWaitForALoad) {
    WriteContent("scenes/First.json", R"({"objects": [{"name": "Keep", "components": [{"type": "TestKeeper"}]}]})");
    WriteContent("scenes/Second.json", R"({"objects": [{"name": "New"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    bool loaded = false;
    auto body = [&]() -> engine::Task {
        auto op = SceneManager::LoadSceneAsync("Second");
        // The condition is built as a local before the co_await, like in the sequence tests, and
        // holds its own copy of op.
        auto done = engine::WaitUntil([op] { return op->isDone; });
        co_await done;
        loaded = Runtime::Find("New") != nullptr;
    };
    // The sequence runs on the Keeper because a sequence ends with its component. On an ordinary
    // object of the first scene it would be gone before it could see the new one.
    Keeper::instance->StartSequence(body());
    Step(3);
    EXPECT_TRUE(loaded);
}

TEST_F(SceneLoadingTest, SingletonTakesTheLatestInstanceAndReadsNullOnceItIsFreed) {
    auto* first = Runtime::ActiveScene()->CreateObject("One")->AddComponent<OneOfAKind>();
    EXPECT_EQ(OneOfAKind::Instance(), first);
    auto* second = Runtime::ActiveScene()->CreateObject("Two")->AddComponent<OneOfAKind>();
    EXPECT_EQ(OneOfAKind::Instance(), second);
    Runtime::Destroy(second->gameObject());
    Step();
    // The first object is still alive, yet Instance does not fall back to it: only the latest
    // instance is tracked.
    EXPECT_EQ(OneOfAKind::Instance(), nullptr);
}

TEST_F(SceneLoadingTest, TemplatesInstantiateUnderAParentAndCopiesRemapInnerReferences) {
    // Paths inside a template start at its own root, so "Card/Face" resolves wherever the instance
    // is placed.
    WriteContent("templates/Card.json",
                 R"({"name": "Card", "components": [{"type": "TestWidget", "other": "Card/Face", "peer": "Card"}],
                     "children": [{"name": "Face"}]})");
    GameObject* parent = Runtime::ActiveScene()->CreateObject("Parent");
    GameObject* card = SceneLoader::Instantiate("Card", parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), parent);
    auto* w = card->GetComponent<Widget>();
    EXPECT_EQ(w->other.Get(), card->FindChild("Face"));
    // One described field and one undescribed field are changed, to tell apart below what a copy
    // takes over.
    w->count = 9;
    w->received = 1;

    // This overload copies a live object, with its current field values, instead of reading a
    // template file.
    GameObject* copy = SceneLoader::Instantiate(card, parent);
    ASSERT_NE(copy, nullptr);
    auto* cw = copy->GetComponent<Widget>();
    EXPECT_EQ(cw->count, 9) << "serialised fields are copied";
    EXPECT_EQ(cw->received, -1) << "run-time state is not";
    EXPECT_EQ(cw->other.Get(), copy->FindChild("Face")) << "inner references point into the copy";
    // The original's peer was its own Widget, so the copy's peer must be the copy's Widget and not
    // the original's.
    EXPECT_EQ(cw->peer.Get(), cw);
    EXPECT_EQ(SceneLoader::Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(SceneLoadingTest, SceneInstancesOfTemplatesTakeOverrides) {
    WriteContent("templates/Card.json", R"({"name": "Card", "components": [{"type": "TestWidget", "other": "Card/Face"}], "children": [{"name": "Face"}]})");
    // Both objects come from one template. The first overrides name and position, the second only
    // the name.
    WriteContent("scenes/First.json", R"({"objects": [{"template": "Card", "name": "Left", "position": [5, 0]}, {"template": "Card", "name": "Right"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* left = Runtime::Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->transform().position().x, 5);
    // The root is now called "Left", but the template's "Card/Face" must still lead to this
    // instance's own Face.
    EXPECT_EQ(left->GetComponent<Widget>()->other.Get(), left->FindChild("Face"));
    EXPECT_EQ(Runtime::Find("Right")->GetComponent<Widget>()->other.Get(), Runtime::Find("Right/Face"));
    // One instance's overrides do not carry into the next; the template's own values stay.
    EXPECT_FLOAT_EQ(Runtime::Find("Right")->transform().position().x, 0);
    // A fresh instance still has the template's name, so the scene's overrides were not written
    // back into it.
    EXPECT_EQ(SceneLoader::Instantiate("Card")->name(), "Card");

    // A template whose root is an instance of another template: overrides reach through both.
    WriteContent("templates/Chip.json", R"({"name": "Chip", "tag": "Plain", "children": [{"name": "Face"}]})");
    WriteContent("templates/RedChip.json", R"({"template": "Chip", "name": "RedChip", "tag": "Red", "rotation": 90})");
    // The layers add up: Face comes from Chip, the tag Red (over Plain) and the rotation from
    // RedChip, and the name and position from the scene.
    WriteContent("scenes/Second.json", R"({"objects": [{"template": "RedChip", "name": "Top", "position": [0, 7]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    GameObject* top = Runtime::Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->tag(), "Red");
    EXPECT_FLOAT_EQ(top->transform().localRotation(), 90);
    EXPECT_FLOAT_EQ(top->transform().position().y, 7);
    EXPECT_NE(top->FindChild("Face"), nullptr);
}
