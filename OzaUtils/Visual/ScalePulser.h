#pragma once
// Pulses an object's scale (grow by an amount, shrink back, over and over) to draw the child's
// eye to it. Its tweens end with it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeInfo.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace OzaUtils::Visual {

class ScalePulser : public engine::Component {
public:
    float defaultDuration = 1;  // seconds of one grow-and-shrink cycle
    engine::Vec3 defaultScaleAmount{0.1f, 0.1f, 0};

    void startPulsating(engine::Vec3 scaleAmount, float duration);
    void startPulsating() { startPulsating(defaultScaleAmount, defaultDuration); }
    // Stops its tweens and puts the scale back at once.
    void endPulsating();
    bool isShaking() const { return _isShaking; }
    // The local scale the object had when the pulser was created.
    engine::Vec3 oldScale() const { return _oldScale; }

    static void describe(engine::TypeInfoBuilder<ScalePulser>& t) {
        t.field("defaultDuration", &ScalePulser::defaultDuration)
            .field("defaultScaleAmount", &ScalePulser::defaultScaleAmount)
            .method("startPulsating", static_cast<void (ScalePulser::*)()>(&ScalePulser::startPulsating))
            .method("endPulsating", &ScalePulser::endPulsating);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine pulse(engine::Vec3 scaleAmount, float duration);
    void tweenScale(engine::Vec3 target, float seconds);
    void killTweens();

    engine::Vec3 _oldScale{1, 1, 1};
    bool _isShaking = false;
    // Two pulse routines may run side by side, each with its own tween.
    std::vector<engine::Tween> _pulsating;
};

} // namespace OzaUtils::Visual
