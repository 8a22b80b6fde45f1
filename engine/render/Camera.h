#pragma once
// An orthographic camera looking along the depth axis. The main camera is the enabled one
// with the lowest depth (the earliest made among equals); the render system draws through it.
// With a target aspect (16:9 unless set to 0) the viewport keeps that shape at any window
// size, with black bars; with aspect 0 the viewport is `rect` as set.

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class RenderSystem;

class Camera : public Component {
public:
    static constexpr float kPictureAspect = 16.0f / 9.0f;

    float orthographicSize = 5.4f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float aspect = kPictureAspect;
    float depth = 0;

    ~Camera() override;

    // Null when no camera is enabled.
    static Camera* main();

    // Viewport as fractions of the screen, origin bottom-left.
    Rect rect() const;
    void setRect(Rect viewport) { _rect = viewport; }
    Rect pixelRect() const { return view().pixelRect(); }
    // This camera on the current screen.
    CameraView view() const;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec2 screenToViewportPoint(Vec2 screen) const;
    Ray screenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("aspect", &Camera::aspect)
            .field("depth", &Camera::depth);
    }

private:
    friend class RenderSystem;
    Rect _rect{0, 0, 1, 1};
    RenderSystem* _system = nullptr;
};

} // namespace engine
