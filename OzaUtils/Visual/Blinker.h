#pragma once
// Alternates a sprite between two colours while `blink` is on (a blinking caret, a hint).
// When blinking stops the colour stays in its current phase, unless hideAfterDisplay hides it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Visual {

class Blinker : public engine::Component {
public:
    engine::Color fullColor = engine::Color::white();
    engine::Color blinkColor{1, 1, 1, 0.8f};
    float blinkDuration = 0.3f;  // seconds of game time in each colour
    bool blink = false;
    // While not blinking, keep the sprite fully transparent.
    bool hideAfterDisplay = false;
    // The sprite to colour; the one on the same object when not set.
    engine::Ref<engine::SpriteRenderer> blinkerRenderer;

    static void describe(engine::TypeInfoBuilder<Blinker>& t) {
        t.field("fullColor", &Blinker::fullColor)
            .field("blinkColor", &Blinker::blinkColor)
            .field("blinkDuration", &Blinker::blinkDuration)
            .field("blink", &Blinker::blink)
            .field("hideAfterDisplay", &Blinker::hideAfterDisplay)
            .field("blinkerRenderer", &Blinker::blinkerRenderer);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::SpriteRenderer* findRenderer();
    engine::Routine blinkLoop();

    engine::RoutineHandle _mainRoutine;
    bool _blinkerActive = true;
    bool _needsReactivation = true;
    bool _warnedMissingRenderer = false;
};

} // namespace OzaUtils::Visual
