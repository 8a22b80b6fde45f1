/*
 * Turns the camera's settings and the render system's screen size into a CameraView, which does
 * the arithmetic for the point conversions. OnEnable registers the camera with a render system,
 * which sets `_system`; OnDisable and the destructor leave through that pointer. No view is
 * cached, so each conversion follows the transform and screen of that moment.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::~Camera() {
    if (_system) _system->remove(*this);
}

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::current();
    return system ? system->mainCamera() : nullptr;
}

Rect Camera::rect() const {
    // An aspect of zero or below selects the rectangle given to setRect; with a positive aspect
    // that rectangle counts only while no render system exists.
    if (aspect <= 0) return _rect;
    const RenderSystem* system = RenderSystem::current();
    return system ? letterboxViewport(system->screenWidth(), system->screenHeight(), aspect) : _rect;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position().xy();
    v.orthographicSize = orthographicSize;
    v.viewport = rect();
    if (const RenderSystem* system = RenderSystem::current()) {
        v.screenWidth = system->screenWidth();
        v.screenHeight = system->screenHeight();
    }
    return v;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 p = view().screenToWorld(screen.xy());
    // Depth is measured from the camera: at z -10, a screen z of 10 gives world z 0.
    return {p.x, p.y, transform().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 p = view().worldToScreen(world.xy());
    return {p.x, p.y, world.z - transform().position().z};
}

Vec2 Camera::screenToViewportPoint(Vec2 screen) const {
    const Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0) return {};
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec2 p = view().screenToWorld(screen);
    return {{p.x, p.y, transform().position().z}, {0, 0, 1}};
}

void Camera::OnEnable() { RenderSystem::ensureInstalled().add(*this); }

void Camera::OnDisable() {
    if (_system) _system->remove(*this);
}

} // namespace engine
