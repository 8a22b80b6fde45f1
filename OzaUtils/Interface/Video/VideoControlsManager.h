#pragma once
// Slides the video controls away after a few seconds without pointer activity and back as
// soon as the pointer moves or a mouse button is held.

#include "OzaUtils/Interface/Video/VideoControlElement.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

namespace OzaUtils::Interface::Video {

class VideoControlsManager : public engine::Component {
public:
    std::vector<engine::Ref<VideoControlElement>> elements;
    float moveSpeed = 0.5f;
    float inputDelay = 4.0f;
    double lastInput = 0;
    engine::Vec3 lastMousePosition;

    void Start() override;
    void Update() override;

    static void describe(engine::TypeInfoBuilder<VideoControlsManager>& t) {
        t.field("elements", &VideoControlsManager::elements)
            .field("moveSpeed", &VideoControlsManager::moveSpeed)
            .field("inputDelay", &VideoControlsManager::inputDelay);
    }
};

} // namespace OzaUtils::Interface::Video
