#pragma once
// One letter button of the toolkit sample: lights up while the pointer is over it and, when
// clicked, plays its sound on the effects layer and sparkles where it stands, the way an
// exercise praises a right answer (and moves on when the sparkle is over).

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Sound/SoundClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TypeInfo.h"

#include <memory>

class LetterButton : public engine::Component {
public:
    engine::Color normalColor = engine::Color::white();
    engine::Color hoverColor{1.0f, 0.85f, 0.4f, 1.0f};
    std::shared_ptr<engine::AudioClip> clickSound;
    // Copied at the button for every click; it removes itself when its sparkle is over.
    std::shared_ptr<engine::SceneTemplate> sparkleTemplate;

    int clicks() const { return _clicks; }

    static void describe(engine::TypeInfoBuilder<LetterButton>& t) {
        t.field("normalColor", &LetterButton::normalColor)
            .field("hoverColor", &LetterButton::hoverColor)
            .field("clickSound", &LetterButton::clickSound)
            .field("sparkleTemplate", &LetterButton::sparkleTemplate);
    }

    void Start() override;

private:
    void onMouse(engine::SpriteRenderer& sprite, OzaUtils::Events::MouseEventType type);
    void sparkle();

    std::shared_ptr<OzaUtils::Sound::SoundClip> _sound;
    int _clicks = 0;
};
