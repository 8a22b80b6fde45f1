#pragma once
// An overlay inside an exercise scene, for trying an exercise without the magazine: it plays
// the exercise's spoken requirement over it and then uncovers it (or at once on skip).

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Sound/SoundClip.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"

#include <memory>

class IntroForTesting : public engine::Component {
public:
    // Both disabled in the scene until the overlay starts.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::SpriteRenderer> skipButtonSpriteRenderer;

    void StartGame();
    void SkipButtonClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);

    void Awake() override;
    void Start() override { startRoutine(ShowOverlay()); }

    static void describe(engine::TypeInfoBuilder<IntroForTesting>& t) {
        t.field("spriteRenderer", &IntroForTesting::spriteRenderer)
            .field("skipButton", &IntroForTesting::skipButton)
            .field("skipButtonSpriteRenderer", &IntroForTesting::skipButtonSpriteRenderer)
            .method("StartGame", &IntroForTesting::StartGame);
    }

private:
    engine::Routine ShowOverlay();

    std::shared_ptr<OzaUtils::Sound::SoundManager> sManager;
    std::shared_ptr<OzaUtils::Sound::SoundClip> thisSound;
};
