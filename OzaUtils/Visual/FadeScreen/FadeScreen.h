#pragma once
// A full-screen black fader for scenes that want a fade of their own (the navigator has its
// loading screen). One fade at a time; once killed it ignores every later fade.

#include "OzaUtils/Visual/FadeScreen/FadeState.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <string>

namespace OzaUtils::Visual {

class FadeScreen : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "FadeScreen";

    // Raised on every state change.
    engine::Event<FadeScreen&, FadeState> FadeEvent;
    engine::Ref<engine::SpriteRenderer> sRenderer;
    std::string layerName;
    engine::Color transparent{0, 0, 0, 0};
    bool Killed = false;

    // A new inactive fader on its own object, black or transparent as `initialState` says.
    static FadeScreen* CreateFadeScreen(FadeState initialState, const std::string& layerName);

    FadeState CurrentState() const { return currentState; }
    // Speeds and delays in seconds.
    void FadeIn(float speed);
    void FadeOut(float speed);
    void FadeInOut(float speed, float delay);
    // Ends the running fade (completing it) and stays in `stateAfterKill` for good. Throws
    // std::invalid_argument "Invalid state for kill!" for IN_TRANSITION.
    void KillFade(FadeState stateAfterKill, bool triggerEvent);
    void dispatchStateChange();

    void OnDestroy() override;

private:
    void Init();
    bool canStart();
    void setState(FadeState state);
    void startTween(engine::Color to, float speed, FadeState done);
    engine::Routine InOut(float speed, float delay);

    FadeState currentState = FadeState::INVISIBLE;
    engine::Tween _tween;
};

} // namespace OzaUtils::Visual
