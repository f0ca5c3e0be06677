#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// The result of a ray query; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// Queries over the enabled colliders of active objects, triggers included, and the trigger
/// contacts. Where several colliders qualify equally, the top-most wins: the one that comes
/// last in hierarchy order (later siblings and children lie over earlier ones; the active
/// scene's objects before those that survive loads).
class Physics2D {
public:
    /// The top-most collider containing `point`, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    /// Every collider containing `point`, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    /// The nearest collider along the ray. A zero `direction` asks what contains `origin`
    /// (as OverlapPoint), with distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    /// Finds the pairs that began touching since the last call and tells both objects (the
    /// FramePhase::TriggerContacts step).
    static void StepContacts();
    /// Pairs touching as of the last step.
    static size_t ContactCount();

    // Collider registration (Collider2D's enable and disable).
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
};

}  // namespace engine
