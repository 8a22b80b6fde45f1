#pragma once
// A sound on a scene object: plays its clip (decoded or streamed), pauses, stops, loops,
// seeks, and raises `finished` when the clip ran to its end by itself. Routed to an output
// group, it plays at (volume × group volume). Destroying or disabling it stops its sound.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeInfo.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& clip() const { return _voice.clip(); }
    void setClip(std::shared_ptr<AudioClip> clip) { _voice.setClip(std::move(clip)); }

    void play() { _voice.play(); }
    void pause() { _voice.pause(); }
    void stop() { _voice.stop(); }
    bool isPlaying() const { return _voice.isPlaying(); }
    bool isPaused() const { return _voice.isPaused(); }

    bool loop() const { return _voice.loop(); }
    void setLoop(bool loop) { _voice.setLoop(loop); }
    float volume() const { return _voice.volume(); }
    void setVolume(float volume) { _voice.setVolume(volume); }
    const std::shared_ptr<AudioMixerGroup>& outputGroup() const { return _voice.outputGroup(); }
    void setOutputGroup(std::shared_ptr<AudioMixerGroup> group) { _voice.setOutputGroup(std::move(group)); }

    // Play position in seconds.
    double time() const { return _voice.time(); }
    void setTime(double seconds) { _voice.setTime(seconds); }

    Event<AudioSource&> finished;

    // Scene-file settings, applied when the component awakes.
    static void describe(TypeInfoBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::_initialClip).field("loop", &AudioSource::_initialLoop)
            .field("volume", &AudioSource::_initialVolume).field("playOnAwake", &AudioSource::_playOnAwake);
    }

    void Awake() override;
    void OnDisable() override { _voice.stop(); }
    void OnDestroy() override { _voice.stop(); }

private:
    AudioVoice _voice;
    std::shared_ptr<AudioClip> _initialClip;
    bool _initialLoop = false;
    float _initialVolume = 1.0f;
    bool _playOnAwake = false;
};

} // namespace engine
