#include "OzaUtils/Visual/ParticleSystemCleaner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace OzaUtils::Visual {

void ParticleSystemCleaner::Awake() {
    ParticleSystemEvent::Awake();
    subscribeRemoval();
}

void ParticleSystemCleaner::ResetEvent() {
    ParticleSystemEvent::ResetEvent();
    subscribeRemoval();
}

void ParticleSystemCleaner::subscribeRemoval() {
    // A deferred destroy happens at the end of the frame, so listeners subscribed later
    // still get the event with the object alive.
    ParticleSystemDone.subscribe([this](Events::ParticleSystemEvent&) { engine::destroy(&gameObject()); }, *this);
}

} // namespace OzaUtils::Visual
