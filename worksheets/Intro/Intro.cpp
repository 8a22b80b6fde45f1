/*
 * Shows two pictures and plays the spoken requirement of the exercise named in LoadHelper, then
 * loads that exercise's scene. Start fills the renderers, starts the voice and wires the button;
 * the end of the sound and a click both arrive at DoContinue, which does the loading. LoadHelper
 * has to be filled in before this scene starts, because the asset paths and the scene name are
 * built from it.
 */
#include "worksheets/Intro/Intro.h"

#include "worksheets/Intro/LoadHelper.h"

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

using OzaUtils::Events::MouseEventType;
using OzaUtils::Interface::Navigation::Navigator;
using OzaUtils::Sound::SoundManager;

void Intro::Start() {
    // A missing picture leaves its renderer empty (the loader warns); the Intro goes on.
    if (_leftImageRenderer)
        _leftImageRenderer->sprite = engine::Resources::load<engine::Sprite>("Intro_images/" + LoadHelper::_leftImage);
    if (_rightImageRenderer)
        _rightImageRenderer->sprite = engine::Resources::load<engine::Sprite>("Intro_images/" + LoadHelper::_rightImage);

    SoundManager::reset();
    auto manager = SoundManager::getInstance();
    // Without a clip there is no SoundComplete to wait for, and the continue button is the way on.
    if (auto clip = engine::Resources::load<engine::AudioClip>("Cerinte_sounds/" + LoadHelper::selectedGameName)) {
        auto requirement = manager->addSound(clip, SoundManager::VOICE);
        if (auto playing = manager->Play(requirement, manager->DefaultPlayerObject(), false))
            playing->SoundComplete.subscribe([this](std::shared_ptr<OzaUtils::Sound::AudibleSound> sound) { OnSoundComplete(sound); },
                                             *this);
    }

    if (!_continueButton) return;
    auto* events = _continueButton->getComponent<OzaUtils::Events::MouseEventSystem>();
    if (!events) events = _continueButton->addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([this](engine::GameObject& target, MouseEventType type) { DoContinue(target, type); }, *this);
}

void Intro::OnSoundComplete(const std::shared_ptr<OzaUtils::Sound::AudibleSound>&) {
    // The end of the sound is passed on as a click, so it meets the same checks as the button.
    DoContinue(gameObject(), MouseEventType::CLICK);
}

void Intro::DoContinue(engine::GameObject&, MouseEventType type) {
    // Once either trigger has begun a load, isLoading turns the other away.
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    Navigator::getInstance().LoadLevel(LoadHelper::selectedGameName);
}
