#pragma once
// Tells when the particle effect on the same object is done: in the first frame in which it
// is neither alive nor paused, once per life, or when its optional life cap runs out (then the
// system is stopped). Exercises wait for this before the next question.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Events {

class ParticleSystemEvent;
using ParticlySystemDoneDelegate = engine::Event<ParticleSystemEvent&>;

class ParticleSystemEvent : public engine::Component {
public:
    static constexpr float NO_LIFE_CAP = -1;

    ParticlySystemDoneDelegate ParticleSystemDone;
    // Seconds of game time after which a running effect counts as done and is stopped.
    float maxLifeTime = NO_LIFE_CAP;

    // The particle system on the same object, looked up on first need; null when there is none.
    engine::ParticleSystem* attachedParticleSystem();
    bool dispatchedDone() const { return _dispatchedDone; }
    // Drops every listener; the next end of the effect is reported again.
    virtual void ResetEvent();

    static void describe(engine::TypeInfoBuilder<ParticleSystemEvent>& t) {
        t.field("maxLifeTime", &ParticleSystemEvent::maxLifeTime);
    }

    void Awake() override;
    void Update() override;

protected:
    // A system that does not play by itself has nothing to report until it is played.
    bool _checkPlayOnCreation = true;
    bool _dispatchedDone = false;

private:
    void raiseDone();
    void stopSystem();

    engine::Ref<engine::ParticleSystem> _pSystem;
    bool _lookedUp = false;
    double _startTime = 0;
    bool _warnedMissing = false;
};

} // namespace OzaUtils::Events
