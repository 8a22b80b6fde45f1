/*
 * Fades a covering picture in and out around a scene change and reports the end of each fade.
 * startFadeIn and FadeOut both go through SetColor, which tweens all parts together and lets the
 * background's completion call faded. After a fade to opaque white, faded only raises the event;
 * after any other fade it may restore pointer input, raises the event and destroys the object. The
 * fade-out first waits for the load operation and the new scene's initialisation, so the cover
 * stays up until then.
 */
#include "OzaUtils/Interface/LoadingScreen.h"

#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Interface/LoadingScreenTextConfig.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"
#include "OzaUtils/Visual/ScalePulser.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::Interface {

namespace {

constexpr engine::Color TRANSPARENT_WHITE{1, 1, 1, 0};

// Compares by squared distance, so small rounding differences in the colour still count as the
// shown state.
bool isOpaqueWhite(engine::Color c) {
    const float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
    return d < 1e-10f;
}

void setPointerCapture(bool capture) {
    if (auto* processor = OzaUtils::Events::MouseEventProccessor::current()) processor->setCaptureEvents(capture);
}

} // namespace

engine::SubscriptionId LoadingScreen::AddFadeDone(FadeDoneDelegate handler) { return _fadeDone.subscribe(std::move(handler)); }

void LoadingScreen::RemoveFadeDone(engine::SubscriptionId id) { _fadeDone.unsubscribe(id); }

engine::SpriteRenderer* LoadingScreen::animRenderer() const {
    auto* anim = animObject.get();
    return anim ? anim->getComponent<engine::SpriteRenderer>() : nullptr;
}

void LoadingScreen::Awake() {
    if (auto* b = bg.get()) b->setColor(TRANSPARENT_WHITE);
    for (auto& character : characters)
        if (auto* c = character.get()) c->setColor(TRANSPARENT_WHITE);
    if (auto* anim = animRenderer()) anim->setColor(TRANSPARENT_WHITE);
    // The object has to outlive the scene it was created in, because the fade-out runs in the next
    // one.
    gameObject().dontDestroyOnLoad();
}

void LoadingScreen::Update() {
    if (auto* camera = engine::Camera::main()) {
        const engine::Vec3 at = camera->transform().position();
        // Only x and y follow the camera; z is held at 0.
        transform().setPosition({at.x, at.y, 0});
    }
}

void LoadingScreen::startFadeIn() {
    setPointerCapture(false);
    startAnimation();
    SetColor(engine::Color::white());
}

// Starts a fade from whatever colours the parts have now, so a fade can take over from one that is
// half done.
void LoadingScreen::SetColor(engine::Color c) {
    // The old tweens go first, so that two fades never drive the same picture at once.
    killFade();
    auto add = [&](engine::Tinted* target, engine::Color to) {
        if (target) _fade.push_back(engine::Tweens::color(*target, to, duration).setEase(engine::Ease::Linear));
    };
    for (auto& character : characters) add(character.get(), c);
    if (auto* text = _textMesh.get()) {
        engine::Color own = text->color();
        // The text keeps its configured red, green and blue; only its opacity follows the fade.
        own.a = c.a;
        add(text, own);
    }
    add(animRenderer(), c);
    const bool toOpaqueWhite = isOpaqueWhite(c);
    // The background's tween alone carries the completion, so the event comes once per fade
    // however many characters there are. Without a background nothing would report the end, so
    // faded runs at once, before this call returns.
    if (auto* background = bg.get())
        _fade.push_back(engine::Tweens::color(*background, c, duration)
                            .setEase(engine::Ease::Linear)
                            .onComplete([this, toOpaqueWhite] { faded(toOpaqueWhite); }));
    else
        faded(toOpaqueWhite);
}

void LoadingScreen::killFade() {
    for (auto& tween : _fade) tween.kill(false);
    _fade.clear();
}

void LoadingScreen::startAnimation() {
    auto* anim = animObject.get();
    if (!anim) return;
    auto* pulser = anim->getComponent<Visual::ScalePulser>();
    if (!pulser) pulser = anim->addComponent<Visual::ScalePulser>();
    // Starting again during a pulse is skipped, so repeated calls leave the running pulse alone.
    if (pulser->isShaking()) return;
    const engine::Vec3 rest = pulser->oldScale();
    // The pulse is given as an amount to add to the resting scale: a rest of 2 with
    // ANIMATION_SCALE 1.15 adds 0.3, peaking at 2.3.
    pulser->startPulsating({rest.x * (ANIMATION_SCALE - 1), rest.y * (ANIMATION_SCALE - 1), 0}, ANIMATION_PERIOD);
}

void LoadingScreen::faded(bool toOpaqueWhite) {
    if (toOpaqueWhite) {
        _fadeDone.raise(*this, 1);
        return;
    }
    // The main interface and offline-video set-ups turn pointer input back on themselves.
    const auto* settings = OzaUtils::Data::SettingsFactory::Settings();
    if (engine::Runtime::current().activeSceneName() != Navigation::Navigator::INTERFACE_SCENE &&
        !(settings && settings->OfflineVideoStorage()))
        setPointerCapture(true);
    // Raised before the object is destroyed, because handlers receive a reference to this screen.
    _fadeDone.raise(*this, 0);
    engine::destroy(&gameObject());
}

void LoadingScreen::startFadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) {
    startRoutine(FadeOut(std::move(operation)));
}

// Waits in three steps: for the load operation (a null one counts as done), for one more frame
// end, then for the scene's monitor if there is one and it is not finished. Only then does the
// fade begin.
engine::Routine LoadingScreen::FadeOut(std::shared_ptr<engine::SceneLoadOperation> currentOp) {
    while (currentOp && !currentOp->isDone()) co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (auto* monitor = Navigation::SceneInitMonitor::Instance(); monitor && !monitor->IsInitDone())
        co_await monitor->startRoutine(monitor->WaitForInitDone(0));
    SetColor(TRANSPARENT_WHITE);
}

void LoadingScreen::ShowLoadingText() {
    auto* background = bg.get();
    // Checked before anything is created, so a failure leaves no half-built text object behind.
    if (!background) throw std::logic_error("No sprite renderer to copy sorting layer from");
    const LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    auto* object = engine::GameObject::create(TEXT_OBJECT_NAME, &transform());
    auto* text = object->addComponent<engine::TextMesh>();
    text->setSortingLayerName(background->sortingLayerName());
    text->setSortingOrder(config.SortingOrder);
    text->setAlignment(config.TextAlignment);
    engine::Color color = config.TextColor;
    // The text starts invisible whatever opacity is configured; the next SetColor or forceVisible
    // brings it up.
    color.a = 0;
    text->setColor(color);
    text->text = config.Text;
    // Text sizes are authored in tenths of a world unit.
    text->fontSize = static_cast<float>(config.FontSize) * 10.0f;
    object->transform().setPosition(config.Position);
    text->boxSize = {config.Width, config.Height};
    _textMesh = text;
}

// Sets the colours directly, without tweens, so no FadeDone is raised and pointer input is not
// touched. Inactive children are meant to be included, hence the true argument.
void LoadingScreen::forceVisible(bool visible) {
    const engine::Color c = visible ? engine::Color::white() : TRANSPARENT_WHITE;
    for (auto* renderer : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) renderer->setColor(c);
    if (auto* text = _textMesh.get()) text->setColor(c);
    if (visible) startAnimation();
}

void LoadingScreen::CleanupTweens() {
    engine::Log::info("Cleaning up tweens");
    // The fade callback captures this, so the tweens must be ended before the component goes away.
    killFade();
    if (auto* anim = animObject.get())
        if (auto* pulser = anim->getComponent<Visual::ScalePulser>()) pulser->endPulsating();
}

void LoadingScreen::OnDestroy() { CleanupTweens(); }

} // namespace OzaUtils::Interface
