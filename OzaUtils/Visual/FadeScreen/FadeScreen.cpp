/*
 * Fades a one-pixel black sprite, stretched over the screen, by tweening its colour. The public
 * fades pass through canStart, set the opening colour and hand over to startTween, which moves
 * currentState to IN_TRANSITION and, on completion, to the end state. Each of these changes raises
 * FadeEvent. Init must run before a fade, since it supplies the renderer.
 */
#include "OzaUtils/Visual/FadeScreen/FadeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace OzaUtils::Visual {

namespace {

constexpr engine::Color BLACK{0, 0, 0, 1};

} // namespace

FadeScreen* FadeScreen::CreateFadeScreen(FadeState initialState, const std::string& layerName) {
    auto* object = engine::GameObject::create(OBJECT_NAME);
    auto* fader = object->addComponent<FadeScreen>();
    // Init reads both the layer name and the state, so they are set first.
    fader->layerName = layerName;
    fader->currentState = initialState;
    fader->Init();
    return fader;
}

void FadeScreen::Init() {
    auto* renderer = gameObject().addComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::whole(engine::Texture::solid(1, 1, BLACK));
    renderer->setSortingLayerName(layerName);
    sRenderer = renderer;
    // One pixel scaled over any screen.
    transform().setLocalScale({3552, 2000, 1});
    renderer->setColor(currentState == FadeState::INVISIBLE ? transparent : BLACK);
    gameObject().setActive(false);
}

bool FadeScreen::canStart() {
    if (Killed) {
        engine::Log::warning("Fade screen instance cannot be re-used after kill! Method call will be ignored!");
        return false;
    }
    if (currentState == FadeState::IN_TRANSITION) {
        engine::Log::warning("Cannot start new fade operation because one is already in progress!");
        return false;
    }
    return true;
}

void FadeScreen::setState(FadeState state) {
    currentState = state;
    dispatchStateChange();
}

void FadeScreen::startTween(engine::Color to, float speed, FadeState done) {
    auto* renderer = sRenderer.get();
    // Without a renderer the fade is dropped before any state change, so no event is raised and a
    // later fade is not blocked.
    if (!renderer) return;
    gameObject().setActive(true);
    setState(FadeState::IN_TRANSITION);
    _tween = engine::Tweens::color(*renderer, to, speed).setEase(engine::Ease::Linear).onComplete([this, done] {
        // Deactivation comes before the event, so listeners told of INVISIBLE find the object
        // already inactive.
        if (done == FadeState::INVISIBLE) gameObject().setActive(false);
        setState(done);
    });
}

void FadeScreen::FadeIn(float speed) {
    if (!canStart()) return;
    if (auto* renderer = sRenderer.get()) renderer->setColor(transparent);
    startTween(BLACK, speed, FadeState::VISIBLE);
}

void FadeScreen::FadeOut(float speed) {
    if (!canStart()) return;
    if (auto* renderer = sRenderer.get()) renderer->setColor(BLACK);
    startTween(transparent, speed, FadeState::INVISIBLE);
}

void FadeScreen::FadeInOut(float speed, float delay) {
    if (!canStart()) return;
    if (auto* renderer = sRenderer.get()) renderer->setColor(transparent);
    // The routine needs an active object to run on, and the fader rests inactive.
    gameObject().setActive(true);
    startRoutine(InOut(speed, delay));
}

engine::Routine FadeScreen::InOut(float speed, float delay) {
    if (!Killed) FadeIn(speed);
    // With speed 1 and delay 2 this waits 3 seconds: 1 for the fade in and 2 on full black. The
    // extra end of frame lets the tween finish, because FadeOut is refused while the state is
    // still IN_TRANSITION.
    co_await engine::WaitSeconds{delay + speed};
    co_await engine::EndOfFrame{};
    if (!Killed) FadeOut(speed);
}

void FadeScreen::KillFade(FadeState stateAfterKill, bool triggerEvent) {
    if (stateAfterKill == FadeState::IN_TRANSITION) throw std::invalid_argument("Invalid state for kill!");
    // The running fade ends first, with its own event.
    if (_tween.isActive()) _tween.kill(true);
    if (auto* renderer = sRenderer.get()) renderer->setColor(stateAfterKill == FadeState::VISIBLE ? BLACK : transparent);
    // Written directly rather than through setState, so that triggerEvent alone decides whether
    // this last change is announced. Killed is set before the event, so listeners already see the
    // fader as finished.
    currentState = stateAfterKill;
    Killed = true;
    if (triggerEvent) dispatchStateChange();
}

void FadeScreen::dispatchStateChange() { FadeEvent.raise(*this, currentState); }

void FadeScreen::OnDestroy() {
    // The completion callback captures this, so the tween must not outlive the component.
    if (_tween.isActive()) _tween.kill(false);
}

} // namespace OzaUtils::Visual
