#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its root objects in order. Objects become live (Awake, OnEnable) when they
/// are added to a live scene.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    /// Adds a root object (moving it from wherever it was); it activates if the scene is live.
    GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    /// Creates an empty active object, as a root or under `parent`.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// An object by path from a root ("Canvas/Panel/Button"); inactive ones included.
    GameObject* FindByPath(std::string_view path) const;

    bool live() const { return live_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void SetLive(bool live);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
