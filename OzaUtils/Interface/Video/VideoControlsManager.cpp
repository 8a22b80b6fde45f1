/*
 * Times the pointer's inactivity and tells the elements to slide only when their showing flag
 * disagrees with it, so an element that already agrees gets no call.
 */
#include "OzaUtils/Interface/Video/VideoControlsManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace OzaUtils::Interface::Video {

namespace {

engine::Vec3 pointer() { return engine::Input::mousePosition(); }

} // namespace

void VideoControlsManager::Start() {
    lastInput = engine::Time::time();
    lastMousePosition = pointer();
}

void VideoControlsManager::Update() {
    const double now = engine::Time::time();
    const engine::Vec3 position = pointer();
    if (position != lastMousePosition || engine::Input::mouseButton(0) || engine::Input::mouseButton(1) ||
        engine::Input::mouseButton(2)) {
        lastInput = now;
        lastMousePosition = position;
    }
    // Strictly later: with inputDelay 4 and the last input at 10 s, the controls turn idle just
    // after 14 s.
    const bool idle = now > lastInput + inputDelay;
    for (auto& ref : elements) {
        auto* element = ref.get();
        if (!element) continue;
        if (idle && element->showing)
            element->Hide(moveSpeed);
        else if (!idle && !element->showing)
            element->Show(moveSpeed);
    }
}

} // namespace OzaUtils::Interface::Video
