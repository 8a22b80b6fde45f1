#pragma once
// The scene before an exercise: the two pictures of the worksheet area that was clicked and
// the spoken requirement; the exercise opens when the requirement has been heard to the end
// or when the child presses continue, whichever comes first.

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Sound/AudibleSound.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"

#include <memory>

class Intro : public engine::Component {
public:
    engine::Ref<engine::GameObject> _continueButton;
    engine::Ref<engine::SpriteRenderer> _leftImageRenderer;
    engine::Ref<engine::SpriteRenderer> _rightImageRenderer;

    void DoContinue(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void OnSoundComplete(const std::shared_ptr<OzaUtils::Sound::AudibleSound>& sound);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<Intro>& t) {
        t.field("_continueButton", &Intro::_continueButton)
            .field("_leftImageRenderer", &Intro::_leftImageRenderer)
            .field("_rightImageRenderer", &Intro::_rightImageRenderer);
    }
};
