#pragma once
// The product's loading screen: a background, character pictures and an optional animated
// picture (it pulses gently while the screen is up), faded in and out together by tweens,
// with an optional line of text. It survives the scene
// change it covers, follows the main camera, switches pointer input off while shown and
// destroys itself once faded out. FadeDone(1) is raised `duration` seconds after a fade-in
// starts, FadeDone(0) `duration` seconds after a fade-out starts.

#include "OzaUtils/Interface/Navigation/ILoadingScreen.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/TypeInfo.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace OzaUtils::Interface {

class LoadingScreen : public engine::Component, public Navigation::ILoadingScreen {
public:
    static constexpr const char* TEXT_OBJECT_NAME = "LoadingText";
    // The animated picture grows to this scale and back once per period (seconds).
    static constexpr float ANIMATION_SCALE = 1.15f;
    static constexpr float ANIMATION_PERIOD = 1.2f;

    float duration = 0.5f;
    engine::Ref<engine::SpriteRenderer> bg;
    std::vector<engine::Ref<engine::SpriteRenderer>> characters;
    engine::Ref<engine::GameObject> animObject;

    engine::SubscriptionId AddFadeDone(FadeDoneDelegate handler) override;
    void RemoveFadeDone(engine::SubscriptionId id) override;
    void startFadeIn() override;
    void startFadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) override;
    // Throws std::logic_error "No sprite renderer to copy sorting layer from" without bg.
    void ShowLoadingText() override;
    float getDuration() const override { return duration; }
    void forceVisible(bool visible) override;
    void CleanupTweens() override;

    // Fades every picture (and the text's opacity) linearly to `c` over `duration` seconds;
    // FadeDone follows the background's tween.
    void SetColor(engine::Color c);
    engine::Routine FadeOut(std::shared_ptr<engine::SceneLoadOperation> currentOp);

    engine::TextMesh* textMesh() const { return _textMesh.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void describe(engine::TypeInfoBuilder<LoadingScreen>& t) {
        t.field("duration", &LoadingScreen::duration)
            .field("bg", &LoadingScreen::bg)
            .field("characters", &LoadingScreen::characters)
            .field("animObject", &LoadingScreen::animObject);
    }

private:
    void faded(bool toOpaqueWhite);
    void killFade();
    void startAnimation();
    engine::SpriteRenderer* animRenderer() const;

    engine::Ref<engine::TextMesh> _textMesh;
    engine::Event<Navigation::ILoadingScreen&, int> _fadeDone;
    std::vector<engine::Tween> _fade;
};

} // namespace OzaUtils::Interface
