#pragma once
// A handle to a running tween, for setting it up fluently and for ending it:
//   Tweens::move(t, {0, 2, 0}, 0.5).setEase("OutExpo").setDelay(0.2).onComplete([] { ... });
// Handles stay valid after the tween ended (isActive() is false then).

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

struct TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& setEase(Ease ease);
    // An unknown name logs a warning and keeps the current easing.
    Tween& setEase(std::string_view easeName);
    Tween& setDelay(double seconds);
    // Runs on unscaled time (goes on while the game is paused).
    Tween& setUnscaledTime(bool unscaled = true);
    // Starts from this value instead of the current one; the target takes it at once.
    Tween& from(Vec3 value);
    Tween& from(Color value);
    Tween& onComplete(std::function<void()> callback);

    // Ends the tween; with complete, it first jumps to its end value and runs the callback.
    void kill(bool complete = false);
    bool isActive() const;

private:
    Tween& fromValue(Vec4 value);
    std::shared_ptr<TweenState> _state;
};

} // namespace engine
