/*
 * Recolours a letter's sprite on hover and answers a click with a count, a log line, a sound and a
 * sparkle. Start turns on hover events and subscribes onMouse to the SpriteMouseEvent on the same
 * object, which the scene has to supply. Clip and template are optional: without them the click
 * still counts.
 */
#include "worksheets/ToolkitSample/LetterButton.h"

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/ParticleSystemEvent.h"
#include "OzaUtils/Events/SpriteMouseEvent.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

using OzaUtils::Events::MouseEventType;

void LetterButton::Start() {
    // The sample wants hover, which every scene switches on for itself.
    OzaUtils::Events::MouseEventProccessor::Instance()->captureMouseMouveEvents = true;
    // With no clip _sound stays null, which onMouse checks before playing.
    if (clickSound) _sound = OzaUtils::Sound::SoundManager::getInstance()->addSound(clickSound);
    auto* events = gameObject().getComponent<OzaUtils::Events::SpriteMouseEvent>();
    if (!events) {
        engine::Log::warning("LetterButton '" + gameObject().name() + "' has no SpriteMouseEvent and cannot be clicked");
        return;
    }
    events->MouseEvent.subscribe([this](engine::SpriteRenderer& sprite, MouseEventType type) { onMouse(sprite, type); },
                                 *this);
}

void LetterButton::onMouse(engine::SpriteRenderer& sprite, MouseEventType type) {
    switch (type) {
    case MouseEventType::ENTER: sprite.setColor(hoverColor); break;
    case MouseEventType::EXIT: sprite.setColor(normalColor); break;
    case MouseEventType::CLICK:
        ++_clicks;
        engine::Log::info("Letter clicked: " + gameObject().name());
        if (_sound) _sound->Play();
        sparkle();
        break;
    default: break;
    }
}

void LetterButton::sparkle() {
    if (!sparkleTemplate) return;
    engine::GameObject* copy = engine::instantiate(*sparkleTemplate, transform().position());
    // A failed copy and a copy without the component both end in the warning below.
    auto* events = copy ? copy->getComponent<OzaUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!events) {
        engine::Log::warning("LetterButton '" + gameObject().name() + "': the sparkle template has no ParticleSystemEvent");
        return;
    }
    // The name is copied into the callback, so reporting the end of the sparkle reads nothing from
    // the button.
    events->ParticleSystemDone.subscribe(
        [name = gameObject().name()](OzaUtils::Events::ParticleSystemEvent&) { engine::Log::info("Sparkle done: " + name); },
        *this);
}
