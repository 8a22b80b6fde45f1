/*
 * Keeps the scaled and unscaled clocks in step, both advanced once per frame from the same clamped
 * delta.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Time::setFixedDeltaTime(double step) {
    // Written as a negated comparison so that NaN is rejected too. A zero step would keep the
    // fixed-step loop from ending.
    if (!(step > 0)) throw std::invalid_argument("Time::setFixedDeltaTime: step must be positive");
    _fixedDeltaTime = step;
}

void Time::setTimeScale(double scale) {
    if (!(scale >= 0)) throw std::invalid_argument("Time::setTimeScale: scale must not be negative");
    _timeScale = scale;
}

void Time::reset() {
    _time = _unscaledTime = _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02;
    _timeScale = 1;
    _frameCount = 0;
    _inFixedStep = false;
}

void Time::beginFrame(double unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0, _maximumDeltaTime);
    _unscaledDeltaTime = unscaledDelta;
    // With a time scale of 0.5, a stall of 2 seconds adds 1/3 to unscaled time and 1/6 to game
    // time.
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    ++_frameCount;
}

} // namespace engine
