/*
 * Implements the tween handle by writing settings into a state shared between copies of the
 * handle. Setters return the handle for chaining and do nothing on an empty one. Ending a tween is
 * left to TweenSystem.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (_state) _state->ease = ease;
    return *this;
}

Tween& Tween::setEase(std::string_view easeName) {
    if (auto ease = easeFromName(easeName)) return setEase(*ease);
    Log::warning("Unknown tween easing '" + std::string(easeName) + "'");
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (_state) _state->delay = seconds;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (_state) _state->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::from(Vec3 value) { return fromValue({value.x, value.y, value.z, 0}); }

Tween& Tween::from(Color value) { return fromValue({value.r, value.g, value.b, value.a}); }

Tween& Tween::fromValue(Vec4 value) {
    // A start value is accepted only before the tween has started; later calls are ignored.
    if (!_state || _state->finished || _state->started) return *this;
    _state->start = value;
    _state->hasFrom = true;
    // Written now rather than at the start, so the target already shows the value during a delay.
    if (_state->target) _state->write(value);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (_state) TweenSystem::end(*_state, complete);
}

bool Tween::isActive() const { return _state && !_state->finished; }

} // namespace engine
