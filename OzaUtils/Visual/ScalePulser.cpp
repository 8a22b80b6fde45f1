/*
 * Pulses with a routine that starts a linear tween, waits half the duration, then tweens back,
 * until _isShaking is false. Both targets come from the scale stored in Awake, so errors do not
 * add up over cycles.
 */
#include "OzaUtils/Visual/ScalePulser.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace OzaUtils::Visual {

void ScalePulser::Awake() { _oldScale = transform().localScale(); }

void ScalePulser::startPulsating(engine::Vec3 scaleAmount, float duration) {
    // Set before the routine starts, because the loop in pulse ends as soon as it finds the flag
    // false.
    _isShaking = true;
    startRoutine(pulse(scaleAmount, duration));
}

void ScalePulser::endPulsating() {
    if (_isShaking) {
        killTweens();
        _isShaking = false;
    }
    transform().setLocalScale(_oldScale);
}

void ScalePulser::OnDestroy() { killTweens(); }

engine::Routine ScalePulser::pulse(engine::Vec3 scaleAmount, float duration) {
    // A duration of 1 gives 0.5 s up and 0.5 s down.
    const float half = duration / 2;
    while (_isShaking) {
        tweenScale(_oldScale + scaleAmount, half);
        co_await engine::WaitSeconds{half};
        tweenScale(_oldScale, half);
        co_await engine::WaitSeconds{half};
    }
}

void ScalePulser::tweenScale(engine::Vec3 target, float seconds) {
    // Drops finished tweens first, so the list does not grow with each cycle.
    std::erase_if(_pulsating, [](const engine::Tween& t) { return !t.isActive(); });
    _pulsating.push_back(engine::Tweens::scale(transform(), target, seconds).setEase(engine::Ease::Linear));
}

void ScalePulser::killTweens() {
    for (engine::Tween& tween : _pulsating) tween.kill(false);
    _pulsating.clear();
}

} // namespace OzaUtils::Visual
