/*
 * Slides a control between its visible and hidden positions, with a duration worked out from where
 * it stands now. Show and Hide can interrupt each other, since each kills the running tween before
 * starting its own.
 */
#include "OzaUtils/Interface/Video/VideoControlElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace OzaUtils::Interface::Video {

void VideoControlElement::Show(float speed) {
    showing = true;
    // Killed without completing, so that the new slide starts from the point reached rather than
    // from the old target.
    killCurrent(false);
    SetPosition(speed, visiblePosition);
}

void VideoControlElement::Hide(float speed) {
    showing = false;
    killCurrent(false);
    SetPosition(speed, hiddenPosition);
}

// Must use the same coordinates as the tween in SetPosition: anchored ones for a RectTransform,
// the transform's position otherwise.
engine::Vec3 VideoControlElement::currentPosition() const {
    if (auto* rect = gameObject().getComponent<engine::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return transform().position();
}

void VideoControlElement::SetPosition(float speed, engine::Vec3 position) {
    try {
        // Rebuilt on each slide because the speed can differ; values it rejects leave the control
        // where it is.
        tCalc.emplace(visiblePosition, hiddenPosition, speed);
    } catch (const std::invalid_argument& e) {
        engine::Log::warning("Video control " + gameObject().name() + " cannot slide: " + e.what());
        return;
    }
    const engine::Vec3 from = currentPosition();
    const double duration = tCalc->calcTime(from, position);
    if (auto* rect = gameObject().getComponent<engine::RectTransform>())
        moveTween = engine::Tweens::anchoredPosition(*rect, {position.x, position.y}, duration);
    else
        moveTween = engine::Tweens::move(transform(), position, duration);
    moveTween.setEase(engine::Ease::Linear);
}

void VideoControlElement::killCurrent(bool complete) {
    if (moveTween.isActive()) moveTween.kill(complete);
}

} // namespace OzaUtils::Interface::Video
