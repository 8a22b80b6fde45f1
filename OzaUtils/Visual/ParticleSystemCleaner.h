#pragma once
// Put on a particle-effect template: the copy removes itself at the end of the frame in which
// its effect is done, after every other listener of the done event has run.

#include "OzaUtils/Events/ParticleSystemEvent.h"

namespace OzaUtils::Visual {

class ParticleSystemCleaner : public Events::ParticleSystemEvent {
public:
    ParticleSystemCleaner() { _checkPlayOnCreation = false; }

    // As the base, and the self-removal stays subscribed.
    void ResetEvent() override;

    static void describe(engine::TypeInfoBuilder<ParticleSystemCleaner>& t) {
        t.field("maxLifeTime", &ParticleSystemCleaner::maxLifeTime);
    }

    void Awake() override;

private:
    void subscribeRemoval();
};

} // namespace OzaUtils::Visual
