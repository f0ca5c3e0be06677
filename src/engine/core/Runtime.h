#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;

/// The points of a frame where engine rooms outside the core plug in their work.
enum class FramePhase { Poll, TriggerContacts, WidgetInput, Animate, Render };

/// The frame loop and the object lifecycle. One frame, in order: time advances; poll the
/// platform; run work posted by other threads; finish due scene loads; start new components;
/// trigger contacts; widget input; update; resume due sequences and delayed calls; animate;
/// render; end-of-frame sequences; free what was destroyed.
class Runtime {
public:
    /// Runs one frame that lasted `unscaledSeconds`.
    static void Frame(float unscaledSeconds);

    /// Registers `step` to run at `phase` each frame, after earlier registrations of the same
    /// phase with a lower or equal `order`. Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, std::function<void()> step, int order = 0);
    static void RemoveSystem(int id);

    /// Marks `object` and its descendants destroyed: gone for lookups at once, freed at the end
    /// of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Frees now (start-up, tools and tests). Refused, with an error naming Destroy, while a
    /// frame runs its callbacks.
    static void DestroyImmediate(GameObject* object);
    /// Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    /// The scene that scene loads replace, and the one that survives them.
    static Scene* ActiveScene();
    static Scene& PersistentScene();
    /// Makes `scene` the active scene, unloading the previous one (survivors excepted).
    /// Counts the active scene's replacements: a new value means another scene is up.
    static uint64_t sceneGeneration();
    static void ReplaceActiveScene(std::unique_ptr<Scene> scene);

    /// Every live component of type T, in hierarchy order (active scene first).
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) {
            auto found = root.GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        });
        return out;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* result = nullptr;
        ForEachRoot([&](GameObject& root) {
            if (!result) result = root.GetComponentInChildren<T>(includeInactive);
        });
        return result;
    }
    /// An active object by path or by name at the root ("Canvas/Panel"), in any loaded scene.
    static GameObject* Find(const std::string& path);
    /// Any object by path, inactive ones included.
    static GameObject* FindIncludingInactive(const std::string& path);
    static void ForEachRoot(const std::function<void(GameObject&)>& visit);
    /// Where `object` comes in hierarchy order, as its scene (active first), its root's index
    /// and the sibling index at each level down; comparing two lists orders their objects as
    /// FindObjectsOfType does. False when the object is in neither scene.
    static bool HierarchyPosition(const GameObject& object, std::vector<size_t>& out);

    /// True while a frame runs: its callbacks must use the deferred calls (Destroy,
    /// LoadSceneAsync) instead of the immediate ones.
    static bool busy();
    /// Logs that `call` was refused inside a frame and names `deferred`, the one to use; true
    /// when refused.
    static bool RefuseWhileBusy(const char* call, const char* deferred);

    /// Tears everything down: scenes, sequences, systems stay registered. For tests and exit.
    static void Reset();

    // Lifecycle plumbing used by GameObject and Component.
    static void ActivateComponent(Component& component);
    static void DeactivateComponent(Component& component);

private:
    static void RunStarts();
    static void RunUpdates();
    static void RunSystems(FramePhase phase);
    static void FlushDestroyed();
    static void FreeObject(GameObject* object);
    static void CallOnDestroy(GameObject& object);
    static void MarkDestroyed(GameObject& object);
};

inline void Destroy(GameObject* object) { Runtime::Destroy(object); }
inline void Destroy(Component* component) { Runtime::Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Runtime::DontDestroyOnLoad(object); }

}  // namespace engine
