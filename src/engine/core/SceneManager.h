#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

/// The progress of an asynchronous scene load; a sequence can wait on `isDone`.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

/// Builds a scene by name; returns null and fills `error` when it cannot.
using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name, int buildIndex, std::string& error)>;

/// Scenes by name or build index. Loads replace the active scene whole; a load asked for in
/// frame N completes at the start of frame N + 1 (one load per frame, in request order).
class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> sceneNames);
    static const std::vector<std::string>& BuildList();
    /// Index of `name` in the build list, or -1.
    static int BuildIndexOf(const std::string& name);
    static void SetSceneFactory(SceneFactory factory);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads at once (start-up and tests). False, with a logged error, when the scene cannot be
    /// built or when asked from inside a frame (use LoadSceneAsync there).
    static bool LoadScene(const std::string& name);

    /// Name of the active scene ("" before any load).
    static std::string ActiveSceneName();

    /// Raised after a scene became active, with its name.
    static inline Event<std::string> sceneLoaded;

    /// Frame step 3.
    static void ProcessLoads();
    static void Reset();
    static size_t PendingLoads();
};

}  // namespace engine
