#pragma once

namespace engine {

class Collider2D;

/// Implemented by components that want to hear when one of their object's colliders starts
/// touching another, where at least one of the two is a trigger. Called at the trigger-contact
/// step of the frame, once per contact, on enabled components of both objects.
class ITriggerEnter2D {
public:
    virtual ~ITriggerEnter2D() = default;
    /// `other` is the collider of the other object; valid for the call.
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
};

}  // namespace engine
