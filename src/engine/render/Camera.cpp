/*
 * Converts points between world units and screen pixels for orthographic cameras, and tracks which
 * cameras are enabled. OnEnable and OnDisable maintain one shared list that main() and
 * allCameras() read. The point conversions share the scale from PixelsPerUnit().
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// At least 1, so a zero-sized screen cannot cause a division by zero in aspect() or
// ScreenToWorldPoint().
float ScreenW() { return static_cast<float>(std::max(1, Screen::width())); }
float ScreenH() { return static_cast<float>(std::max(1, Screen::height())); }

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize_).Field("backgroundColor", &Camera::backgroundColor_);
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }

// The list holds raw pointers, so a camera must leave it before being destroyed.
void Camera::OnDisable() { std::erase(Enabled(), this); }

float Camera::aspect() const { return ScreenW() / ScreenH(); }

// Size 5 on a 1920-pixel-high screen gives 1920 / 10 = 192.
float Camera::PixelsPerUnit() const { return ScreenH() / (2.0f * orthographicSize_); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    // Only the camera's position counts; its rotation is ignored.
    return {eye.x + (screen.x - ScreenW() * 0.5f) / ppu, eye.y + (screen.y - ScreenH() * 0.5f) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + ScreenW() * 0.5f, (world.y - eye.y) * ppu + ScreenH() * 0.5f, world.z - eye.z};
}

Vector2 Camera::WorldToPixel(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    // Flips y: the screen's top edge, s.y == ScreenH(), becomes 0.
    return {s.x, ScreenH() - s.y};
}
}  // namespace engine
