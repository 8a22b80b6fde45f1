#pragma once
// One play of a SoundClip: owns an audio source on its target object, follows its layer's
// volume and tells when it has played to its end (SoundComplete, on the game clock).

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace OzaUtils::Sound {

class SoundClip;
class SoundManagerEventProccessor;

class AudibleSound : public std::enable_shared_from_this<AudibleSound> {
public:
    // Makes the sound and starts it at once. A failure is logged ("Sound contruction failed!");
    // the sound is still returned and refuses to play.
    static std::shared_ptr<AudibleSound> create(std::shared_ptr<SoundClip> sound, engine::GameObject* target);
    ~AudibleSound();
    AudibleSound(const AudibleSound&) = delete;
    AudibleSound& operator=(const AudibleSound&) = delete;

    engine::Event<std::shared_ptr<AudibleSound>> SoundComplete;

    const std::shared_ptr<SoundClip>& Sound() const { return _sound; }
    std::string Name() const;
    double Length() const;

    void Play();
    // Pauses the source and cancels the completion wait; a later Play resumes.
    void Pause(bool removeFromPlaying);
    // Never raises SoundComplete.
    void Stop();
    // Destroys the audio source; a later Play makes a new one.
    void CleanUp();

    bool loop() const;
    void setLoop(bool loop);
    bool UpdateVolumeFromLayer() const { return _updateVolumeFromLayer; }
    void setUpdateVolumeFromLayer(bool update);
    bool isPlaying() const;
    float ActualVolume() const;
    void setActualVolume(float volume);
    double Position() const;
    // Clamped to the clip's length; restarts a completion wait from the new position.
    void setPosition(double seconds);

    void HandleVolumeChangedEvent(float newVolume);

    engine::GameObject* targetObject() const { return _targetObject.get(); }
    engine::AudioSource* source() const { return _source.get(); }

private:
    AudibleSound(std::shared_ptr<SoundClip> sound, engine::GameObject* target);
    void construct();
    void subscribeToLayer();
    void unsubscribeFromLayer();
    void startCompletionWait();
    static engine::Routine dispatchCompleteEvent(std::shared_ptr<AudibleSound> sound);

    std::shared_ptr<SoundClip> _sound;
    bool _updateVolumeFromLayer = true;
    std::optional<engine::RoutineHandle> _dispatcher;
    engine::Ref<engine::AudioSource> _source;
    engine::Ref<engine::GameObject> _targetObject;
    engine::Ref<SoundManagerEventProccessor> _proccessor;
    std::optional<engine::SubscriptionId> _layerSubscription;
};

} // namespace OzaUtils::Sound
