/*
 * Runs a looping routine that flips a sprite between two colours, and an Update that hides it
 * while blinking is off. The enable callback finds the renderer and starts the loop, and disabling
 * marks it for restart. Both work through blinkerRenderer, so without a sprite they do nothing.
 */
#include "OzaUtils/Visual/Blinker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OzaUtils::Visual {
namespace {

// Equal as colours go: the squared RGBA distance is below what float noise leaves behind.
bool sameColor(engine::Color a, engine::Color b) {
    // The default colours differ only by 0.2 in alpha, giving 0.04, far above the limit, so the
    // two phases stay distinct.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

} // namespace

engine::SpriteRenderer* Blinker::findRenderer() {
    if (!blinkerRenderer) blinkerRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (!blinkerRenderer && !_warnedMissingRenderer) {
        _warnedMissingRenderer = true;
        engine::Log::warning("Blinker '" + gameObject().path() + "' has no SpriteRenderer to colour");
    }
    return blinkerRenderer.get();
}

void Blinker::OnEnable() {
    engine::SpriteRenderer* sprite = findRenderer();
    // The flag starts true, so the first enable also starts the loop.
    if (!_needsReactivation) return;
    _needsReactivation = false;
    stopRoutine(_mainRoutine);
    if (sprite) sprite->setColor(fullColor);
    _mainRoutine = startRoutine(blinkLoop());
}

// Routines end when the object is deactivated, so the loop is started again on the next enable.
void Blinker::OnDisable() { _needsReactivation = true; }

void Blinker::Start() { findRenderer(); }

void Blinker::Update() {
    if (!hideAfterDisplay || blink) return;
    if (engine::SpriteRenderer* sprite = blinkerRenderer.get()) sprite->setColor(engine::Color::clear());
}

void Blinker::OnDestroy() {
    _blinkerActive = false;
    stopRoutine(_mainRoutine);
}

engine::Routine Blinker::blinkLoop() {
    while (_blinkerActive) {
        // While off, the loop polls once a frame, so switching blink on takes effect without a
        // restart.
        if (!blink) {
            co_await engine::EndOfFrame{};
            continue;
        }
        if (engine::SpriteRenderer* sprite = blinkerRenderer.get())
            sprite->setColor(sameColor(sprite->color(), fullColor) ? blinkColor : fullColor);
        co_await engine::WaitSeconds{blinkDuration};
    }
}

} // namespace OzaUtils::Visual
