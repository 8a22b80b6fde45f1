#pragma once
// Advances the current Runtime's tweens once per frame, after Update (game time unless a tween
// asks for unscaled time). Added to the Runtime when the first tween is made.

#include "engine/core/System.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
struct TweenState;

class TweenSystem : public System {
public:
    static TweenSystem& current();

    void add(std::shared_ptr<TweenState> tween);
    // The number of tweens of the object that were running.
    int kill(const GameObject& owner, bool complete);
    int activeCount() const;

    void afterUpdate() override;

    // Finishes a tween: with complete, at its end value and with its callback.
    static void end(TweenState& tween, bool complete);

private:
    static void advance(TweenState& tween);
    static void begin(TweenState& tween);
    static void apply(TweenState& tween, float progress);

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace engine
