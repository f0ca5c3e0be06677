/*
 * Keeps a scene's root objects in order and changes that list. Insertion links the object to its
 * scene or parent, reports the hierarchy change and then calls RefreshActive, in that order, so
 * the refresh finds the object in its final place. Taking a root out hands its ownership to the
 * caller.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { GameObject::HierarchyChanged(); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->scene_ = this;
    // A negative or too large index appends. With 3 roots, index 3 still goes through insert and
    // lands at the end, while 4 takes this branch.
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
    GameObject::HierarchyChanged();
    raw->RefreshActive();
    return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        GameObject::HierarchyChanged();
        raw->RefreshActive();
    } else {
        AddRoot(std::move(object));
    }
    return raw;
}

// Roots may share a name, so a match that lacks the rest of the path does not end the search.
// "Canvas/Panel" splits into "Canvas", compared here, and "Panel", passed to FindChild.
GameObject* Scene::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->isDestroyed() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots_.erase(it);
            owned->scene_ = nullptr;
            GameObject::HierarchyChanged();
            return owned;
        }
    }
    return nullptr;
}

void Scene::SetLive(bool live) {
    // Set before the loop, so roots added while it runs already find the new state.
    live_ = live;
    // A snapshot: activation may add roots (they activate on insertion) or move roots to the
    // persistent scene.
    std::vector<Ref<GameObject>> snapshot;
    for (const auto& root : roots_) snapshot.emplace_back(root.get());
    for (auto& root : snapshot) {
        if (GameObject* o = root.Get(); o && o->scene_ == this) o->RefreshActive();
    }
}

}  // namespace engine
