/*
 * Fits the attached camera's viewport to a target aspect. Awake takes the camera from its own
 * object, applies the viewport once and starts a routine that reapplies it from the current screen
 * size.
 */
#include "OzaUtils/Common/OZACam.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace OzaUtils::Common {

engine::Vec3 OZACam::getMousePosition() const { return engine::Input::mousePosition(); }

void OZACam::updateAspect() {
    if (const auto* system = engine::RenderSystem::current())
        updateAspect(system->screenWidth(), system->screenHeight());
}

void OZACam::updateAspect(int sWidth, int sHeight) {
    engine::Camera* camera = attachedCamera.get();
    // Keeps the last viewport when there is no camera or size; a zero height would also divide by
    // zero below.
    if (!camera || sWidth <= 0 || sHeight <= 0) return;
    const float s = (static_cast<float>(sWidth) / static_cast<float>(sHeight)) / targetaspect;
    engine::Rect viewport;
    if (s < 1.0f) {
        // With 16:9 as target, 1024x768 gives s = 0.75: the picture takes 75% of the height,
        // between two bars of 12.5%.
        viewport = {0, (1.0f - s) / 2.0f, 1, s};
    } else {
        const float r = 1.0f / s;
        viewport = {(1.0f - r) / 2.0f, 0, r, 1};
    }
    // The viewport is ours now: the camera keeps it as set instead of fitting its own aspect.
    camera->aspect = 0;
    camera->setRect(viewport);
}

void OZACam::Awake() {
    attachedCamera = gameObject().getComponent<engine::Camera>();
    _instance = this;
    updateAspect();
    startRoutine(keepAspect());
}

engine::Routine OZACam::keepAspect() {
    for (;;) {
        co_await engine::WaitSeconds{1.0};
        updateAspect();
    }
}

} // namespace OzaUtils::Common
