/*
 * Ties one play of a clip to an audio source on a target object. Creation stores the clip and
 * target, subscribes to the layer's volume, finds or adds the event processor component and starts
 * playing. Play makes the source when there is none and starts a timed wait on the processor, and
 * the end of that wait raises SoundComplete. Pause and Stop cancel the wait, while a seek replaces
 * it. The manager's playing list is updated along the way.
 */
#include "OzaUtils/Sound/AudibleSound.h"

#include "OzaUtils/Sound/SoundClip.h"
#include "OzaUtils/Sound/SoundLayer.h"
#include "OzaUtils/Sound/SoundManager.h"
#include "OzaUtils/Sound/SoundManagerEventProccessor.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace OzaUtils::Sound {

AudibleSound::AudibleSound(std::shared_ptr<SoundClip> sound, engine::GameObject* target)
    : _sound(std::move(sound)), _targetObject(target) {}

AudibleSound::~AudibleSound() { unsubscribeFromLayer(); }

// Construction takes two steps because construct needs shared_from_this and weak_from_this, which
// work only once a shared_ptr owns the object.
std::shared_ptr<AudibleSound> AudibleSound::create(std::shared_ptr<SoundClip> sound, engine::GameObject* target) {
    std::shared_ptr<AudibleSound> made(new AudibleSound(std::move(sound), target));
    made->construct();
    return made;
}

void AudibleSound::construct() {
    engine::GameObject* target = _targetObject.get();
    // Returning here leaves _proccessor null, and that is what makes every later Play refuse.
    if (!_sound || !_sound->ParentLayer() || !target) {
        engine::Log::warning("Sound contruction failed!");
        return;
    }
    auto* processor = target->getComponent<SoundManagerEventProccessor>();
    subscribeToLayer();
    _proccessor = processor ? processor : target->addComponent<SoundManagerEventProccessor>();
    Play();
}

std::string AudibleSound::Name() const { return _sound ? _sound->Name() : std::string(); }

double AudibleSound::Length() const { return _sound ? _sound->Length() : 0.0; }

void AudibleSound::Play() {
    if (!_proccessor) {
        engine::Log::warning(_targetObject || !_sound ? "Dew to construcor failure sound cannot play!"
                                                      : "Cannot play " + Name() + ", its object was destroyed.");
        return;
    }
    SoundManager::getInstance()->markPlaying(shared_from_this());
    // The source is set up only when missing, so a replay keeps its current volume and mixer
    // group. A relative volume of 0.5 on a layer at 0.8 starts at 0.4.
    if (!_source) {
        auto* source = _targetObject->addComponent<engine::AudioSource>();
        source->setClip(_sound->Clip());
        if (SoundManager::mixer()) source->setOutputGroup(SoundManager::mixer());
        source->setVolume(_sound->RelativeVolume() * _sound->ParentLayer()->Volume());
        _source = source;
    }
    _source->play();
    startCompletionWait();
}

void AudibleSound::startCompletionWait() {
    _dispatcher = _proccessor->startRoutine(dispatchCompleteEvent(shared_from_this()));
}

// Takes the shared_ptr by value so that the sound outlives the wait even when its other holders
// let go.
engine::Routine AudibleSound::dispatchCompleteEvent(std::shared_ptr<AudibleSound> sound) {
    // Waits for the remaining part only: a 10 second clip resumed at 4 waits 6 seconds.
    co_await engine::WaitSeconds{sound->Length() - sound->Position()};
    // A sound that loops when the wait ends stays in the playing list and raises nothing.
    if (sound->loop()) co_return;
    // Uses current() rather than getInstance(), so a sound that ends after a reset does not create
    // a new manager.
    if (auto manager = SoundManager::current()) manager->markNotPlaying(*sound);
    sound->SoundComplete.raise(sound);
}

// With removeFromPlaying false the paused sound stays in the manager's playing list, so StopAll
// still reaches it.
void AudibleSound::Pause(bool removeFromPlaying) {
    if (!_source) return;
    _source->pause();
    if (removeFromPlaying)
        if (auto manager = SoundManager::current()) manager->markNotPlaying(*this);
    if (_dispatcher && _proccessor) _proccessor->stopRoutine(*_dispatcher);
}

void AudibleSound::Stop() {
    // A processor that is gone took its routines with it.
    if (_dispatcher && _proccessor) _proccessor->stopRoutine(*_dispatcher);
    if (auto manager = SoundManager::current()) manager->markNotPlaying(*this);
    if (_source) _source->stop();
}

void AudibleSound::CleanUp() {
    if (auto* source = _source.get()) engine::destroyImmediate(source);
    _source = nullptr;
}

bool AudibleSound::loop() const { return _source ? _source->loop() : false; }

void AudibleSound::setLoop(bool loop) {
    if (!_source) {
        engine::Log::error("Cannot set loop, source does not yet exist. (Call play first)");
        return;
    }
    _source->setLoop(loop);
}

void AudibleSound::setUpdateVolumeFromLayer(bool update) {
    _updateVolumeFromLayer = update;
    if (update) subscribeToLayer();
    else unsubscribeFromLayer();
}

void AudibleSound::subscribeToLayer() {
    // An existing subscription ends the call, so repeated calls never make the sound handle one
    // volume change twice.
    if (_layerSubscription || !_sound || !_sound->ParentLayer()) return;
    // The handler holds a weak pointer, since a shared one would let the layer's event keep the
    // sound alive.
    std::weak_ptr<AudibleSound> self = weak_from_this();
    _layerSubscription = _sound->ParentLayer()->VolumeChangedEvent.subscribe([self](float volume) {
        if (auto sound = self.lock()) sound->HandleVolumeChangedEvent(volume);
    });
}

void AudibleSound::unsubscribeFromLayer() {
    if (!_layerSubscription) return;
    if (_sound && _sound->ParentLayer()) _sound->ParentLayer()->VolumeChangedEvent.unsubscribe(*_layerSubscription);
    _layerSubscription.reset();
}

bool AudibleSound::isPlaying() const { return _source ? _source->isPlaying() : false; }

float AudibleSound::ActualVolume() const { return _source ? _source->volume() : 0.0f; }

void AudibleSound::setActualVolume(float volume) {
    if (_source) _source->setVolume(volume);
}

double AudibleSound::Position() const { return _source ? _source->time() : 0.0; }

void AudibleSound::setPosition(double seconds) {
    if (!_source) return;
    // Seeking to 12 in a 10 second clip lands on 10, and the restarted wait is then computed from
    // that position.
    _source->setTime(std::min(seconds, Length()));
    if (!_dispatcher || !_proccessor) return;
    _proccessor->stopRoutine(*_dispatcher);
    startCompletionWait();
}

void AudibleSound::HandleVolumeChangedEvent(float newVolume) {
    if (_source) {
        _source->setVolume(_sound->RelativeVolume() * newVolume);
        return;
    }
    // With no source left to adjust, the sound leaves both the layer's event and the playing list.
    unsubscribeFromLayer();
    if (auto manager = SoundManager::current()) manager->markNotPlaying(*this);
}

} // namespace OzaUtils::Sound
