#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SameType.h"
#include "engine/core/Transform.h"

namespace engine {
namespace detail {
struct ContentBuild;
}

class Component;
class Scene;

/// A node of a scene: a name, a tag, an active flag, a transform, components and children in
/// order. The scene owns its root objects; an object owns its children and components.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; Awake/OnEnable or OnDisable run at once down the tree.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Moves this object under `newParent` (null: a root of its scene). With
    /// `worldPositionStays` the world position is kept, else the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    /// A descendant by relative path ("Panel/Button"), inactive ones included; null if none.
    GameObject* FindChild(std::string_view path) const;
    /// This object's path from its root, as "Root/Child/Grandchild".
    std::string Path() const;

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (IsLive(*c))
                if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (IsLive(*c))
                if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// `component` as a T, or null. A final T is matched by its exact type, which is much
    /// cheaper than a dynamic_cast that must search the class hierarchy.
    template <class T, class C>
    static T* As(C* component) {
        if constexpr (std::is_base_of_v<T, C>) {
            return component;
        } else if constexpr (std::is_final_v<T>) {
            return component && SameType(typeid(*component), typeid(T)) ? static_cast<T*>(component) : nullptr;
        } else {
            if (!component) return nullptr;
            // Whether a dynamic_cast finds a T depends on the component's type alone: it is
            // learnt once per type (and thread), and a T below C is then reached by a static
            // cast, without the search through the class hierarchy.
            thread_local std::unordered_map<const std::type_info*, bool> isT;
            auto [known, added] = isT.try_emplace(&typeid(*component), false);
            if (added) known->second = dynamic_cast<T*>(component) != nullptr;
            if (!known->second) return nullptr;
            if constexpr (std::is_base_of_v<C, T> && requires { static_cast<T*>(component); }) {
                return static_cast<T*>(component);
            } else {
                return dynamic_cast<T*>(component);
            }
        }
    }
    /// The first T on this object or a descendant, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (child->destroyed_) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroyed() const { return destroyed_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }

    // Layout bookkeeping. The canvas layout pass lays out only what these flags point it to,
    // so everything that can change a widget's layout marks its object.
    enum LayoutFlag : uint8_t {
        kLayoutSelf = 1,      ///< this object's own rectangle and placement
        kLayoutChildren = 2,  ///< how this object arranges its children (a child came, went or changed)
        kLayoutBelow = 4,     ///< some descendant carries a flag
        kLayoutSubtree = 8,   ///< everything below this object, whatever their own flags
    };
    uint8_t layoutFlags() const { return layoutFlags_; }
    void ClearLayoutFlags() { layoutFlags_ = 0; }
    /// Flags this object's layout (and with `wholeSubtree` everything below it) as stale, and
    /// its parent's arrangement of its children.
    void MarkLayoutDirty(bool wholeSubtree = false) {
        // Marked already, with the way up and the parent's arrangement: an object moved every frame.
        constexpr uint8_t kParentMarks = kLayoutBelow | kLayoutChildren;
        if (!wholeSubtree && (layoutFlags_ & kLayoutSelf) &&
            (!parent_ || (parent_->layoutFlags_ & kParentMarks) == kParentMarks))
            return;
        FlagLayoutDirty(wholeSubtree);
    }
    /// Sets `flags` here and kLayoutBelow on the ancestors that lead the layout pass here.
    void FlagLayout(uint8_t flags);

    /// Counts changes to what the frame loop walks: objects coming, going, moving in the
    /// hierarchy or (de)activating, components added, removed, enabled, disabled or started.
    /// Lists derived from the hierarchy stay valid while it is unchanged.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }

private:
    void FlagLayoutDirty(bool wholeSubtree);

    friend class Scene;
    friend class Runtime;
    friend struct detail::ContentBuild;
    friend class Component;
    friend class SceneLoader;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
        for (const auto& c : components_)
            if (IsLive(*c))
                if (auto* t = As<T>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsLive(const Component& c);

    /// Re-derives activeInHierarchy from the parent chain and runs the transitions.
    void RefreshActive();
    void Activate();
    void Deactivate();
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_;
    uint8_t layoutFlags_ = kLayoutSelf | kLayoutSubtree;
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
