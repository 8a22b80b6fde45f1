/*
 * Ties the audio device to the runtime's frame, feeding it unscaled time. Installing is skipped
 * when no runtime is current or the system is already there.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <memory>

namespace engine {

void AudioSystem::ensureInstalled() {
    Runtime* runtime = Runtime::currentOrNull();
    if (runtime && !runtime->system<AudioSystem>()) runtime->addSystem(std::make_shared<AudioSystem>());
}

void AudioSystem::afterUpdate() { AudioDevice::instance().update(Time::unscaledDeltaTime()); }

} // namespace engine
