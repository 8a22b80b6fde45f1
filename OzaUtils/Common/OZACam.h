#pragma once
// The scene camera's companion: keeps the picture at its target aspect (16:9) with bars,
// re-applied every second so a resized window is followed, and reports the pointer position.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Common {

class OZACam : public engine::Component {
public:
    engine::Ref<engine::Camera> attachedCamera;
    float targetaspect = 16.0f / 9.0f;
    // Kept for scene files; nothing reads it.
    bool levelLoadRequested = false;

    // The last OZACam made, or null once it is gone.
    static OZACam* Instance() { return _instance.get(); }

    // The pointer in screen pixels, as the engine reports it.
    engine::Vec3 mousePosition() const { return getMousePosition(); }
    engine::Vec3 getMousePosition() const;

    // With the current screen size (nothing without a render system).
    void updateAspect();
    // The camera's viewport: full width with bars above and below on a narrower screen,
    // full height with bars left and right on a wider one.
    void updateAspect(int sWidth, int sHeight);

    static void describe(engine::TypeInfoBuilder<OZACam>& t) {
        t.field("targetaspect", &OZACam::targetaspect).field("levelLoadRequested", &OZACam::levelLoadRequested);
    }

    void Awake() override;

private:
    engine::Routine keepAspect();

    static inline engine::Ref<OZACam> _instance;
};

} // namespace OzaUtils::Common
