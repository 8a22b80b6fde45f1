/*
 * Passes the voice's ending on as the finished event, and at Awake applies the scene-file settings
 * before any automatic start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
    _voice.setOnFinished([this] { finished.raise(*this); });
}

void AudioSource::Awake() {
    AudioSystem::ensureInstalled();
    if (_initialClip) _voice.setClip(_initialClip);
    _voice.setLoop(_initialLoop);
    _voice.setVolume(_initialVolume);
    if (_playOnAwake && _voice.clip()) _voice.play();
}

} // namespace engine
