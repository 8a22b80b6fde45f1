#include "OzaUtils/Interface/LoadingScreen.h"

#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Interface/LoadingScreenTextConfig.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::Interface {

namespace {

constexpr engine::Color TRANSPARENT_WHITE{1, 1, 1, 0};

bool isOpaqueWhite(engine::Color c) {
    const float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
    return d < 1e-10f;
}

void setPointerCapture(bool capture) {
    if (auto* processor = OzaUtils::Events::MouseEventProccessor::current()) processor->setCaptureEvents(capture);
}

engine::Color lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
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
    gameObject().dontDestroyOnLoad();
}

void LoadingScreen::Update() {
    if (auto* camera = engine::Camera::main()) {
        const engine::Vec3 at = camera->transform().position();
        transform().setPosition({at.x, at.y, 0});
    }
}

void LoadingScreen::startFadeIn() {
    setPointerCapture(false);
    SetColor(engine::Color::white());
}

void LoadingScreen::SetColor(engine::Color c) {
    std::vector<Fade> fades;
    auto add = [&](engine::Tinted* target, engine::Color to) {
        if (target) fades.push_back({target, target->color(), to});
    };
    for (auto& character : characters) add(character.get(), c);
    if (auto* text = _textMesh.get()) {
        engine::Color own = text->color();
        own.a = c.a;
        add(text, own);
    }
    add(animRenderer(), c);
    add(bg.get(), c);
    stopRoutine(_fade);
    _fade = startRoutine(Fading(std::move(fades), isOpaqueWhite(c)));
}

engine::Routine LoadingScreen::Fading(std::vector<Fade> fades, bool toOpaqueWhite) {
    const double start = engine::Time::time();
    while (true) {
        const double elapsed = engine::Time::time() - start;
        const float t = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / duration));
        for (auto& fade : fades) fade.target->setColor(lerp(fade.from, fade.to, t));
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    faded(toOpaqueWhite);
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
    _fadeDone.raise(*this, 0);
    engine::destroy(&gameObject());
}

void LoadingScreen::startFadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) {
    startRoutine(FadeOut(std::move(operation)));
}

engine::Routine LoadingScreen::FadeOut(std::shared_ptr<engine::SceneLoadOperation> currentOp) {
    while (currentOp && !currentOp->isDone()) co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (auto* monitor = Navigation::SceneInitMonitor::Instance(); monitor && !monitor->IsInitDone())
        co_await monitor->startRoutine(monitor->WaitForInitDone(0));
    SetColor(TRANSPARENT_WHITE);
}

void LoadingScreen::ShowLoadingText() {
    auto* background = bg.get();
    if (!background) throw std::logic_error("No sprite renderer to copy sorting layer from");
    const LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    auto* object = engine::GameObject::create(TEXT_OBJECT_NAME, &transform());
    auto* text = object->addComponent<engine::TextMesh>();
    text->setSortingLayerName(background->sortingLayerName());
    text->setSortingOrder(config.SortingOrder);
    text->setAlignment(config.TextAlignment);
    engine::Color color = config.TextColor;
    color.a = 0;
    text->setColor(color);
    text->text = config.Text;
    // Text sizes are authored in tenths of a world unit.
    text->fontSize = static_cast<float>(config.FontSize) * 10.0f;
    object->transform().setPosition(config.Position);
    text->boxSize = {config.Width, config.Height};
    _textMesh = text;
}

void LoadingScreen::forceVisible(bool visible) {
    const engine::Color c = visible ? engine::Color::white() : TRANSPARENT_WHITE;
    for (auto* renderer : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) renderer->setColor(c);
    if (auto* text = _textMesh.get()) text->setColor(c);
}

void LoadingScreen::CleanupTweens() {
    engine::Log::info("Cleaning up tweens");
    stopRoutine(_fade);
}

void LoadingScreen::OnDestroy() { CleanupTweens(); }

} // namespace OzaUtils::Interface
