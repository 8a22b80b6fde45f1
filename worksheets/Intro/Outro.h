#pragma once
// The star screen after an exercise: 0 to 3 stars for the last score, then two buttons that
// slide in, one to play the exercise again and one back to the magazine.

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Sound/SoundClip.h"
#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TypeInfo.h"
#include "engine/tween/Ease.h"

#include <memory>
#include <vector>

class Outro : public engine::Component {
public:
    static constexpr int STAR_INDEX = 1;
    static constexpr float SCALE_DELAY_FACTOR = 0.5f;
    static constexpr int MIDDLE_INDEX = 1;
    static constexpr float MIDDLE_SCALE_END_VALUE = 1.1f;

    // The burst on each lit star (it removes itself when it is over).
    std::shared_ptr<engine::SceneTemplate> starsFX;
    std::shared_ptr<engine::AudioClip> starFXClip;
    engine::Ref<engine::GameObject> reloadButton;
    engine::Ref<engine::GameObject> nextButton;
    // In display order; child 0 of each is the unlit star, child 1 the lit one.
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> starSequence;
    // Show the editor's SCORE instead of the last exercise's.
    bool testing = false;
    engine::Ease EASY_TYPE = engine::Ease::Linear;
    float SCALE_DURATION = 0.5f;
    float SCALE_END_VALUE = 1.0f;
    int SCORE = 0;
    // The star score per number of lit stars.
    std::vector<int> scores{0, 50, 75, 100};

    void DoReload(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void DoNext(engine::GameObject& target, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<Outro>& t) {
        t.field("starsFX", &Outro::starsFX)
            .field("starFXClip", &Outro::starFXClip)
            .field("reloadButton", &Outro::reloadButton)
            .field("nextButton", &Outro::nextButton)
            .field("starSequence", &Outro::starSequence)
            .field("testing", &Outro::testing)
            .field("EASY_TYPE", &Outro::EASY_TYPE)
            .field("SCALE_DURATION", &Outro::SCALE_DURATION)
            .field("SCALE_END_VALUE", &Outro::SCALE_END_VALUE)
            .field("SCORE", &Outro::SCORE)
            .field("scores", &Outro::scores);
    }

private:
    engine::Routine DisplayStars();
    engine::Routine DoSpawnStars(engine::Ref<engine::GameObject> target, float delay);
    void ListenTo(engine::GameObject& button, void (Outro::*handler)(engine::GameObject&, OzaUtils::Events::MouseEventType));

    std::shared_ptr<OzaUtils::Sound::SoundClip> starFXSoundClip;
};
