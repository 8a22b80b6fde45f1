#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
    _voice.setOnFinished([this] { finished.raise(*this); });
}

void AudioSource::Awake() { AudioSystem::ensureInstalled(); }

} // namespace engine
