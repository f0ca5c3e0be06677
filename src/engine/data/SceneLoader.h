#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class GameObject;
class Scene;

/// Builds scenes and template instances from content JSON. Objects are created first, then
/// every field is read (references resolve by path within the same file), then the objects go
/// live (Awake, OnEnable) in hierarchy order. Any error names the file, the object path and the
/// field, and nothing is created.
class SceneLoader {
public:
    /// content/scenes/<name>.json.
    static std::unique_ptr<Scene> LoadScene(const std::string& name, int buildIndex, std::string& error);
    /// A scene from a parsed document ({"objects": [...]}); `file` names it in errors.
    static std::unique_ptr<Scene> BuildScene(const Json& document, const std::string& name, int buildIndex,
                                             const std::string& file, std::string& error);

    /// An instance of content/templates/<name>.json under `parent` (null: a root of the active
    /// scene). Awake and OnEnable have run when it returns. Null, with a logged error, on failure.
    static GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    /// The name a template's root object has in its file (the template's own name when unreadable).
    static std::string TemplateRootName(const std::string& templateName);
    /// A copy of a live object and its subtree, with its serialised field values; references
    /// inside the copied tree point into the copy, others keep their target.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    /// An instance of an object description.
    static GameObject* InstantiateJson(const Json& object, GameObject* parent, const std::string& file,
                                       std::string* error = nullptr);

    /// The description of a live object tree (fields as content would write them).
    static Json Serialize(const GameObject* root);

    /// Makes SceneManager build scenes with LoadScene.
    static void InstallAsSceneFactory();

    /// Whether a template exists in content.
    static bool TemplateExists(const std::string& name);
};

/// "Root/Child [inactive] : TypeA, TypeB" lines for every object of the loaded scenes.
std::string DumpTree();

}  // namespace engine
