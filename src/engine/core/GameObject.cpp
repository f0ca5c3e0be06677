/*
 * Implements the object tree: each object owns its children and components, and a root is owned by
 * its scene. Whether an object is active is cached in activeInHierarchy_ and recomputed from its
 * parent downwards, with component callbacks run as it flips. Moving an object takes its owning
 * pointer out of one list and puts it into another, then marks layout and refreshes the active
 * state under the new parent. Callbacks can change the tree while it is being walked, so the walks
 * recheck their state at each step.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name)
    : name_(std::move(name)), transform_(this), life_(std::make_shared<LifeToken>()) {}

GameObject::~GameObject() {
    life_->alive = false;
    HierarchyChanged();
    // Children go before components, as they were created after their parent's components.
    children_.clear();
    components_.clear();
}

bool GameObject::IsLive(const Component& c) { return !c.destroyed_; }

Scene* GameObject::scene() const {
    // Only the root's scene_ is consulted, so a reparented subtree needs no update of its own.
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkLayoutDirty();
    RefreshActive();
}

void GameObject::FlagLayout(uint8_t flags) {
    layoutFlags_ |= flags;
    // An ancestor already carrying kLayoutBelow has its own way up marked: the pass clears
    // flags top-down, and below an object it skips (inactive) activation marks again.
    for (GameObject* p = parent_; p && !(p->layoutFlags_ & kLayoutBelow); p = p->parent_)
        p->layoutFlags_ |= kLayoutBelow;
}

void GameObject::FlagLayoutDirty(bool wholeSubtree) {
    FlagLayout(wholeSubtree ? kLayoutSelf | kLayoutSubtree : kLayoutSelf);
    // The call above has already marked the way up from the parent, so setting its flag directly
    // is enough.
    if (parent_) parent_->layoutFlags_ |= kLayoutChildren;
}

void GameObject::RefreshActive() {
    // A root has no parent to ask, so a live scene takes that place; a root in a scene that is not
    // live stays inactive.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live());
    bool want = activeSelf_ && !destroyed_ && parentActive;
    if (want == activeInHierarchy_) return;
    if (want) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    // Set before any callback runs, because the children's RefreshActive reads it and a component
    // attached by a callback is activated at once only if it is true.
    activeInHierarchy_ = true;
    HierarchyChanged();
    MarkLayoutDirty();
    Ref<GameObject> self(this);
    // Index loops: a callback may add components or children; those activate on insertion.
    for (size_t i = 0; i < components_.size() && self && activeInHierarchy_; ++i) {
        Runtime::ActivateComponent(*components_[i]);
    }
    // The loop ends if a callback has deactivated this object again, since that nested call has
    // already dealt with the children. A child with activeSelf_ false stays inactive, and so does
    // everything below it.
    for (size_t i = 0; i < children_.size() && self && activeInHierarchy_; ++i) {
        children_[i]->RefreshActive();
    }
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    HierarchyChanged();
    MarkLayoutDirty();
    Ref<GameObject> self(this);
    // Mirrors Activate: components first, then children, stopping if a callback switches the
    // object back on.
    for (size_t i = 0; i < components_.size() && self && !activeInHierarchy_; ++i) {
        Runtime::DeactivateComponent(*components_[i]);
    }
    for (size_t i = 0; i < children_.size() && self && !activeInHierarchy_; ++i) {
        children_[i]->RefreshActive();
    }
}

int GameObject::GetSiblingIndex() const {
    // Without a parent or a scene this falls back to the object's own children, where it is not
    // found, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    // The index counts positions after this object has been taken out. In A, B, C, moving A to 2
    // leaves B, C and inserts at the end, giving B, C, A; larger values clamp to the same place.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(owned));
    HierarchyChanged();
    MarkLayoutDirty();
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Hands ownership to the caller, who must store the object again or it is destroyed with the
// returned pointer. Null means that neither a parent nor a scene held it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    HierarchyChanged();
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return owned;
    }
    if (scene_) return scene_->TakeRoot(this);
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent; meeting this object there would close a cycle of owners.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant");
            return;
        }
    }
    // Scene and world position are read before detaching, as both depend on the current ancestors.
    Scene* targetScene = newParent ? nullptr : scene();
    Vector3 world = transform_.position();
    // Must come before the detach, which clears parent_; the old parent has to lay out its
    // remaining children.
    if (parent_) parent_->FlagLayout(kLayoutChildren);
    std::unique_ptr<GameObject> owned = DetachFromParent();
    if (!owned) {
        Log::Error("SetParent: " + name_ + " is not in a scene");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        HierarchyChanged();
        // New ancestors change what the whole subtree lays out in (and which canvas is a root).
        MarkLayoutDirty(true);
        if (worldPositionStays) transform_.position(world);
        // Runs once the new parent is linked, so callbacks fire only if the active state really
        // differs there; moving between two active parents runs none.
        RefreshActive();
    } else if (targetScene) {
        MarkLayoutDirty(true);
        // A root has no parent transform, so its local position is its world position.
        if (worldPositionStays) transform_.localPosition(world);
        targetScene->AddRoot(std::move(owned));
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->destroyed_ || child->name_ != first) continue;
        if (slash == std::string_view::npos) return child.get();
        // A failed search below one match goes on to the next sibling of the same name: for "a/b"
        // with two children "a", the second is tried if the first has no "b". Inactive objects are
        // found too.
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    HierarchyChanged();
    MarkLayoutDirty(true);
    // Comes last, so that callbacks already see the component in the list with its gameObject_
    // set. On an inactive object activation waits until Activate reaches it.
    if (activeInHierarchy_) Runtime::ActivateComponent(*raw);
    return raw;
}

}  // namespace engine
