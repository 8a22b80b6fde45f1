/*
 * Polls a particle system each frame and raises ParticleSystemDone when it has ended or reached
 * its life cap, then stops it. The _dispatchedDone latch holds back a repeat until the system is
 * seen alive again or ResetEvent clears it.
 */
#include "OzaUtils/Events/ParticleSystemEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace OzaUtils::Events {

engine::ParticleSystem* ParticleSystemEvent::attachedParticleSystem() {
    if (!_lookedUp) {
        // Set even when nothing is found, so the search runs once and a system added later is not
        // picked up.
        _lookedUp = true;
        _pSystem = gameObject().getComponent<engine::ParticleSystem>();
    }
    return _pSystem.get();
}

void ParticleSystemEvent::ResetEvent() {
    ParticleSystemDone.clear();
    _dispatchedDone = false;
}

void ParticleSystemEvent::Awake() {
    if (!_checkPlayOnCreation) return;
    // Starts with the latch set; otherwise the first Update would report an idle system as done.
    if (engine::ParticleSystem* system = attachedParticleSystem(); system && !system->playOnAwake)
        _dispatchedDone = true;
}

void ParticleSystemEvent::Update() {
    engine::ParticleSystem* system = attachedParticleSystem();
    if (!system) {
        // Nothing to watch: say so once instead of reporting a done that never happened.
        if (!_warnedMissing) {
            _warnedMissing = true;
            engine::Log::warning("ParticleSystemEvent '" + gameObject().path() + "' has no ParticleSystem to watch");
        }
        return;
    }
    if (system->isAlive()) _dispatchedDone = false;
    if (maxLifeTime != NO_LIFE_CAP) {
        const double now = engine::Time::time();
        // Zero means no start has been noted. With a cap of 3 and a start at 10, the cap is
        // reached at 13.
        if (_startTime == 0 && !system->isStopped()) _startTime = now;
        if (now - _startTime >= maxLifeTime) {
            if (!_dispatchedDone) raiseDone();
            _startTime = 0;
            stopSystem();
            return;
        }
    }
    if (system->isAlive() || system->isPaused() || _dispatchedDone) return;
    raiseDone();
    stopSystem();
}

void ParticleSystemEvent::raiseDone() {
    ParticleSystemDone.raise(*this);
    _dispatchedDone = true;
}

void ParticleSystemEvent::stopSystem() {
    // A listener may have destroyed the system (or its object) immediately.
    if (engine::ParticleSystem* system = _pSystem.get()) system->stop();
}

} // namespace OzaUtils::Events
