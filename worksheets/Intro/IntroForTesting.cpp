/*
 * Covers an exercise scene while its spoken requirement plays, then removes itself. ShowOverlay
 * reveals the sprites, loads the clip named after the active scene and schedules StartGame for the
 * clip's length. The skip button cancels that timed call and runs StartGame at once, and a scene
 * without a clip goes straight there too.
 */
#include "worksheets/Intro/IntroForTesting.h"

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/DefaultStarsScoreGeter.h"
#include "OzaUtils/Interface/FiseScoreGetter.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

#include <typeinfo>

using OzaUtils::Events::MouseEventType;
using OzaUtils::Interface::StarsScoreHelper;

void IntroForTesting::Awake() {
    // Only the default getter gives way; a product's own getter stays.
    const auto geter = StarsScoreHelper::iGeter();
    // typeid compares the exact type, so a getter derived from the default one is not replaced.
    if (typeid(*geter) == typeid(OzaUtils::Interface::DefaultStarsScoreGeter))
        StarsScoreHelper::setIGeter(std::make_shared<OzaUtils::Interface::FiseScoreGetter>());
}

engine::Routine IntroForTesting::ShowOverlay() {
    co_await engine::NextFrame{};
    if (spriteRenderer) spriteRenderer->setEnabled(true);
    if (skipButtonSpriteRenderer) skipButtonSpriteRenderer->setEnabled(true);
    sManager = OzaUtils::Sound::SoundManager::getInstance();
    if (skipButton) {
        auto* events = skipButton->getComponent<OzaUtils::Events::MouseEventSystem>();
        if (!events) events = skipButton->addComponent<OzaUtils::Events::MouseEventSystem>();
        events->MouseEvent.subscribe([this](engine::GameObject& target, MouseEventType type) { SkipButtonClick(target, type); },
                                     *this);
    }
    // Clearing and stopping come before addSound, so they reach earlier sounds and not the
    // requirement.
    sManager->CleanUp();
    sManager->StopAll();
    auto clip = engine::Resources::tryLoad<engine::AudioClip>("Cerinte_sounds/" +
                                                              engine::Runtime::current().activeSceneName());
    if (!clip) {
        StartGame();
        co_return;
    }
    thisSound = sManager->addSound(clip, OzaUtils::Sound::SoundManager::VOICE);
    // The string must match the one given to cancelInvoke in SkipButtonClick, or a skip would
    // leave the timed call pending.
    invoke("StartGame", thisSound->Length());
    thisSound->Play();
}

void IntroForTesting::StartGame() {
    // Deactivated first, so the overlay stops covering the exercise whenever the destruction
    // itself takes effect.
    gameObject().setActive(false);
    engine::destroy(&gameObject());
}

void IntroForTesting::SkipButtonClick(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    cancelInvoke("StartGame");
    if (sManager) sManager->StopAll();
    StartGame();
}
