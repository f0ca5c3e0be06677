#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> step;
};

constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

struct State {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> spareStarts;  // empty; its storage takes the next frame's arrivals
    std::vector<Ref<GameObject>> destroyedObjects;
    std::vector<Ref<Component>> destroyedComponents;
    // One list per phase, replaced, never changed in place, so a running phase keeps the list
    // it started with.
    std::array<std::shared_ptr<const std::vector<System>>, kPhaseCount> systems;  // null: none yet
    std::vector<Component*> updateList;    // what CollectUpdates found at updateListVersion
    std::vector<Component*> spareUpdates;  // empty; storage for the next update pass's copy
    uint64_t updateListVersion = 0;
    bool updateListValid = false;
    int nextSystemId = 0;
};

State& S() {
    static State s;
    return s;
}

void CollectUpdates(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    for (const auto& c : object.components()) {
        if (c->enabled() && c->started() && c->needsUpdates()) out.push_back(c.get());
    }
    for (const auto& child : object.children()) CollectUpdates(*child, out);
}

}  // namespace

Scene& Runtime::PersistentScene() {
    auto& p = S().persistent;
    if (!p) {
        p = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        p->SetLive(true);
    }
    return *p;
}

Scene* Runtime::ActiveScene() {
    auto& a = S().active;
    if (!a) {
        a = std::make_unique<Scene>("Untitled", -1);
        a->SetLive(true);
    }
    return a.get();
}

void Runtime::ForEachRoot(const std::function<void(GameObject&)>& visit) {
    for (Scene* scene : {ActiveScene(), &PersistentScene()}) {
        for (size_t i = 0; i < scene->roots().size(); ++i) {
            GameObject& root = *scene->roots()[i];
            if (!root.isDestroyed()) visit(root);
        }
    }
}

bool Runtime::HierarchyPosition(const GameObject& object, std::vector<size_t>& out) {
    out.clear();
    const GameObject* root = &object;
    for (; root->parent(); root = root->parent()) out.push_back(static_cast<size_t>(root->GetSiblingIndex()));
    Scene* scene = root->scene();
    size_t sceneRank;
    if (scene == ActiveScene())
        sceneRank = 0;
    else if (scene == &PersistentScene())
        sceneRank = 1;
    else
        return false;
    const auto& roots = scene->roots();
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots.end()) return false;
    out.push_back(static_cast<size_t>(it - roots.begin()));
    out.push_back(sceneRank);
    std::reverse(out.begin(), out.end());
    return true;
}

GameObject* Runtime::Find(const std::string& path) {
    GameObject* found = FindIncludingInactive(path);
    return found && found->activeInHierarchy() ? found : nullptr;
}

GameObject* Runtime::FindIncludingInactive(const std::string& path) {
    for (Scene* scene : {ActiveScene(), &PersistentScene()}) {
        if (GameObject* o = scene->FindByPath(path)) return o;
    }
    return nullptr;
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> step, int order) {
    auto& list = S().systems[static_cast<size_t>(phase)];
    auto systems = list ? std::make_shared<std::vector<System>>(*list) : std::make_shared<std::vector<System>>();
    int id = ++S().nextSystemId;
    auto pos = std::find_if(systems->begin(), systems->end(), [&](const System& s) { return s.order > order; });
    systems->insert(pos, System{id, phase, order, std::move(step)});
    list = std::move(systems);
    return id;
}

void Runtime::RemoveSystem(int id) {
    for (auto& list : S().systems) {
        if (!list) continue;
        auto systems = std::make_shared<std::vector<System>>(*list);
        if (std::erase_if(*systems, [id](const System& s) { return s.id == id; }) > 0) list = std::move(systems);
    }
}

void Runtime::RunSystems(FramePhase phase) {
    // The list as it is now: a step may register or remove systems, which replaces the list.
    const std::shared_ptr<const std::vector<System>> systems = S().systems[static_cast<size_t>(phase)];
    if (!systems) return;
    for (const System& s : *systems) s.step();
}

void Runtime::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> self(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!self) return;
    }
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (self && !c.started_) S().pendingStart.push_back(std::move(self));
    }
}

void Runtime::DeactivateComponent(Component& c) {
    c.CallOnDisable();
    c.StopAllSequences();
}

void Runtime::RunStarts() {
    // The spare list takes the new arrivals, so neither list gives its storage up each frame
    // (a frame run from a Start finds no spare and starts one).
    State& state = S();
    std::vector<Ref<Component>> batch = std::move(state.spareStarts);
    batch.clear();
    batch.swap(state.pendingStart);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        GameObject::HierarchyChanged();
        c->Start();
    }
    batch.clear();
    state.spareStarts = std::move(batch);
}

void Runtime::RunUpdates() {
    State& state = S();
    auto& list = state.updateList;
    // The walk over every object is the costly part; its result holds while the hierarchy does.
    if (state.updateListVersion != GameObject::hierarchyVersion() || !state.updateListValid) {
        list.clear();
        ForEachRoot([&](GameObject& root) { CollectUpdates(root, list); });
        state.updateListVersion = GameObject::hierarchyVersion();
        state.updateListValid = true;
    }
    // A copy: an update may change the hierarchy or start another frame-loop pass (tests do).
    // It is made in the spare storage, which a nested pass finds taken and does without.
    std::vector<Component*> batch = std::move(state.spareUpdates);
    batch.assign(list.begin(), list.end());
    for (Component* c : batch) {
        // Freed objects stay in memory until the end of the frame, so the pointer is valid here.
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroyed()) c->Update();
    }
    batch.clear();
    state.spareUpdates = std::move(batch);
}

namespace {

/// Counts the frames being run (one, or more for a frame run from inside another).
int busyDepth = 0;

struct BusyFrame {
    BusyFrame() { ++busyDepth; }
    ~BusyFrame() { --busyDepth; }
    BusyFrame(const BusyFrame&) = delete;
    BusyFrame& operator=(const BusyFrame&) = delete;
};

}  // namespace

bool Runtime::busy() { return busyDepth > 0; }

bool Runtime::RefuseWhileBusy(const char* call, const char* deferred) {
    if (!busy()) return false;
    Log::Error(std::string(call) + " is refused inside a frame's callbacks; use " + deferred);
    return true;
}

void Runtime::Frame(float unscaledSeconds) {
    BusyFrame frame;
    Time::Advance(unscaledSeconds);
    RunSystems(FramePhase::Poll);
    MainThreadQueue::Drain();
    SceneManager::ProcessLoads();
    RunStarts();
    RunSystems(FramePhase::TriggerContacts);
    RunSystems(FramePhase::WidgetInput);
    RunUpdates();
    Scheduler::RunDue();
    RunSystems(FramePhase::Animate);
    RunSystems(FramePhase::Render);
    Scheduler::RunEndOfFrame();
    FlushDestroyed();
}

void Runtime::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    GameObject::HierarchyChanged();
    for (const auto& child : object.children()) MarkDestroyed(*child);
}

void Runtime::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Gone for layout at once: its parent arranges the rest without it.
    if (object->parent_) object->parent_->FlagLayout(GameObject::kLayoutChildren);
    MarkDestroyed(*object);
    S().destroyedObjects.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    GameObject::HierarchyChanged();
    if (component->gameObject_) component->gameObject_->MarkLayoutDirty(true);
    S().destroyedComponents.emplace_back(component);
}

void Runtime::CallOnDestroy(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.StopAllSequences();
        if (c.awoken_) c.OnDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i) CallOnDestroy(*object.children_[i]);
}

void Runtime::FreeObject(GameObject* object) {
    // Disable first (OnDisable down the tree), then OnDestroy, then free.
    object->destroyed_ = true;
    GameObject::HierarchyChanged();
    if (object->activeInHierarchy_) object->Deactivate();
    Ref<GameObject> self(object);
    CallOnDestroy(*object);
    if (!self) return;
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    owned.reset();
}

void Runtime::FlushDestroyed() {
    // Destruction callbacks may destroy more; keep flushing until nothing is left.
    for (int guard = 0; guard < 64; ++guard) {
        if (S().destroyedObjects.empty() && S().destroyedComponents.empty()) return;
        std::vector<Ref<Component>> components;
        components.swap(S().destroyedComponents);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            c->CallOnDisable();
            c->StopAllSequences();
            if (c->awoken_) c->OnDestroy();
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            GameObject::HierarchyChanged();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(S().destroyedObjects);
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) FreeObject(o);
        }
    }
    Log::Error("destruction kept destroying more objects; stopped after 64 passes");
}

void Runtime::DestroyImmediate(GameObject* object) {
    if (!object || RefuseWhileBusy("Runtime::DestroyImmediate", "Runtime::Destroy")) return;
    FreeObject(object);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->Path());
        return;
    }
    object->dontDestroyOnLoad_ = true;
    Scene& persistent = PersistentScene();
    if (object->scene_ == &persistent) return;
    Scene* from = object->scene_;
    if (!from) return;
    std::unique_ptr<GameObject> owned = from->TakeRoot(object);
    // Moving between two live scenes keeps the object active: no lifecycle calls.
    owned->scene_ = &persistent;
    persistent.roots_.push_back(std::move(owned));
    GameObject::HierarchyChanged();
}

namespace {
uint64_t sceneGeneration_ = 0;
}  // namespace

uint64_t Runtime::sceneGeneration() { return sceneGeneration_; }

void Runtime::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(S().active);
    if (old) {
        // Roots are freed one by one; a callback may destroy others, so re-read the list.
        while (!old->roots_.empty()) {
            GameObject* root = old->roots_.front().get();
            FreeObject(root);
            if (!old->roots_.empty() && old->roots_.front().get() == root) old->roots_.erase(old->roots_.begin());
        }
        old.reset();
    }
    S().active = std::move(scene);
    ++sceneGeneration_;
    GameObject::HierarchyChanged();
    if (S().active && !S().active->live()) S().active->SetLive(true);
}

void Runtime::Reset() {
    ReplaceActiveScene(nullptr);
    if (S().persistent) {
        auto& p = *S().persistent;
        while (!p.roots_.empty()) {
            GameObject* root = p.roots_.front().get();
            FreeObject(root);
            if (!p.roots_.empty() && p.roots_.front().get() == root) p.roots_.erase(p.roots_.begin());
        }
    }
    S().pendingStart.clear();
    S().destroyedObjects.clear();
    S().destroyedComponents.clear();
    Scheduler::Reset();
    SceneManager::Reset();
    Time::Reset();
}

}  // namespace engine
