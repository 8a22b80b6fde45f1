#pragma once
// What every worksheet exercise shares: the feedback sounds and sparkle, the spoken tasks and
// their relisten button, the right and wrong answer branches and the move to the next
// question once the sparkle is over. Each exercise adds how it asks and judges.

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Interface/StarsMainGameScript.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <vector>

template <class AnswerType>
class WorksheetGame : public OzaUtils::Interface::StarsMainGameScript<AnswerType> {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    // The sparkle of a right answer: a particle system that plays once.
    std::shared_ptr<engine::SceneTemplate> goodFX;
    std::shared_ptr<engine::AudioClip> goodFXClip;
    std::shared_ptr<engine::AudioClip> badFXClip;
    // The spoken tasks, where the exercise has them, and the button that replays them.
    Clips requirementClips;
    engine::Ref<engine::GameObject> relistenButton;
    // The child may answer now.
    bool canClick = false;

    void DoRelisten(engine::GameObject& target, OzaUtils::Events::MouseEventType type) {
        if (type != OzaUtils::Events::MouseEventType::CLICK || !canClick) return;
        const int index = TaskIndexFor(target);
        if (index < 0 || index >= static_cast<int>(requirementClipsList.size())) return;
        const auto& task = requirementClipsList[static_cast<size_t>(index)];
        if (!sManager->IsPlaying(task)) task->Play();
    }

    void GoodFX_ParticleSystemDone() {
        if (HasMoreQuestions()) {
            DoAsk();
            return;
        }
        engine::Log::info("END GAME!");
        this->die();
    }

protected:
    template <class Derived>
    static void describeCommon(engine::TypeInfoBuilder<Derived>& t) {
        WorksheetGame::template describeFields<Derived>(t);
        t.field("goodFX", &WorksheetGame::goodFX)
            .field("goodFXClip", &WorksheetGame::goodFXClip)
            .field("badFXClip", &WorksheetGame::badFXClip);
    }
    template <class Derived>
    static void describeTasks(engine::TypeInfoBuilder<Derived>& t) {
        t.field("requirementClips", &WorksheetGame::requirementClips)
            .field("relistenButton", &WorksheetGame::relistenButton);
    }

    virtual void DoAsk() = 0;
    virtual bool HasMoreQuestions() const = 0;
    // Which task clip a relisten button plays: the current question's, unless the exercise says otherwise.
    virtual int TaskIndexFor(const engine::GameObject& button) const = 0;

    // A fresh sound manager with the feedback clips on "SFX" and, when asked, the tasks on "VOICE".
    void StartSounds(bool registerTasks) {
        OzaUtils::Sound::SoundManager::reset();
        sManager = OzaUtils::Sound::SoundManager::getInstance();
        goodFXSoundClip = sManager->addSound(goodFXClip);
        badFXSoundClip = sManager->addSound(badFXClip);
        if (registerTasks) RegisterTasks(requirementClips);
    }
    void RegisterTasks(const Clips& clips) {
        requirementClipsList = sManager->addSounds(clips, OzaUtils::Sound::SoundManager::VOICE);
    }

    // Drops finished sounds and silences the rest, the previous task included.
    void SilenceSounds() {
        sManager->CleanUp();
        sManager->StopAll();
    }

    // The object's mouse-event component of kind Events (made when it has none).
    template <class Events>
    static Events& EventsOn(engine::GameObject& object) {
        if (auto* existing = object.getComponent<Events>()) return *existing;
        return *object.addComponent<Events>();
    }
    template <class Events, class Owner, class Target>
    engine::SubscriptionId Listen(engine::GameObject& object,
                                  void (Owner::*handler)(Target&, OzaUtils::Events::MouseEventType)) {
        Owner* owner = static_cast<Owner*>(this);
        return EventsOn<Events>(object).MouseEvent.subscribe(
            [owner, handler](Target& target, OzaUtils::Events::MouseEventType type) { (owner->*handler)(target, type); },
            *this);
    }
    void ListenForRelisten(engine::GameObject& button) {
        Listen<OzaUtils::Events::MouseEventSystem>(button, &WorksheetGame::DoRelisten);
    }

    static bool IsClick(OzaUtils::Events::MouseEventType type) { return type == OzaUtils::Events::MouseEventType::CLICK; }

    // The right-answer feedback: the log line, the sound and the score.
    void GoodAnswer(const AnswerType& answer) {
        engine::Log::info("Good!");
        if (goodFXSoundClip) goodFXSoundClip->Play();
        this->RegisterAnswer(answer, true);
    }
    // The wrong-answer branch: a wrong answer sounds and counts once (per question, or per
    // exercise with keepBadAnswers); clicks stay on so the child can try again.
    void BadAnswer(const AnswerType& answer) {
        if (!this->IsUniqueBadAnswer(answer)) return;
        this->RegisterAnswer(answer, false);
        engine::Log::info("Bad!");
        if (badFXSoundClip) badFXSoundClip->Play();
    }

    // The sparkle at a place; the next question comes when it is over.
    void SpawnGoodFX(engine::Vec3 position) {
        engine::GameObject* effect = goodFX ? engine::instantiate(*goodFX, position, 0) : nullptr;
        auto* particles = effect ? effect->getComponent<engine::ParticleSystem>() : nullptr;
        if (!particles) {
            // Without a sparkle to wait for, the exercise must not get stuck on this question.
            engine::Log::warning("The good-answer effect of " + this->gameObject().name() +
                                 " has no particle system; going on without it");
            if (effect) engine::destroy(effect);
            GoodFX_ParticleSystemDone();
            return;
        }
        _goodFXPlaying = particles;
        _goodFXSeenAlive = false;
    }

public:
    // The sparkle is done in the first frame in which it is neither alive nor paused, once it
    // has played; then its copy goes and the next question comes.
    void Update() override {
        engine::ParticleSystem* particles = _goodFXPlaying.get();
        if (!particles) return;
        if (particles->isAlive()) {
            _goodFXSeenAlive = true;
            return;
        }
        if (!_goodFXSeenAlive || particles->isPaused()) return;
        _goodFXPlaying = nullptr;
        engine::destroy(&particles->gameObject());
        GoodFX_ParticleSystemDone();
    }

protected:
    std::shared_ptr<OzaUtils::Sound::SoundManager> sManager;
    std::shared_ptr<OzaUtils::Sound::SoundClip> goodFXSoundClip;
    std::shared_ptr<OzaUtils::Sound::SoundClip> badFXSoundClip;
    OzaUtils::Sound::SoundManager::Handles requirementClipsList;

private:
    engine::Ref<engine::ParticleSystem> _goodFXPlaying;
    bool _goodFXSeenAlive = false;
};
