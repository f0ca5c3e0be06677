#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Keeps a character alive while it stands: its layers (the object's children) bob and sway
/// slowly as if breathing, and, when `hopOnDress` is set, give a small happy hop each time an
/// item is put on. Only the children move, so poses and zooms of the character itself are left
/// to their own animations.
class IdleLife : public engine::Component {
public:
    /// Seconds of one breath.
    float breathSeconds = 3.4f;
    /// How far the layers rise at the top of a breath (world units, before the character's scale).
    float breathRise = 0.04f;
    /// How far they sway either way (degrees).
    float swayDegrees = 0.4f;
    /// Height and length of the hop (world units before scale, seconds).
    float hopHeight = 0.15f;
    float hopSeconds = 0.32f;
    bool hopOnDress = false;

    static void Describe(engine::TypeBuilder<IdleLife>& t);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Starts a hop (a running one starts over).
    void Hop();
    /// The layers' offset from where they were laid out, this frame.
    float Lift() const;

private:
    void OnItemChanged(int id);
    void Place();

    std::vector<engine::Vector3> rest_;
    float time_ = 0;
    float hopElapsed_ = -1;
};
