/*
 * Holds the shared sound manager, its layers and two lists of sounds. One list has the sounds
 * counted as playing, which sounds join and leave through markPlaying and markNotPlaying. The
 * other keeps played sounds for reuse until CleanUp drops the silent ones. Clips are registered on
 * a layer first, and the resulting handle is then played, which either restarts an idle sound or
 * creates a new one. Playing requires the handle's layer to be in this manager's list.
 */
#include "OzaUtils/Sound/SoundManager.h"

#include "OzaUtils/Sound/SoundManagerEventProccessor.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::Sound {
namespace {

// A function-local static is built on first use, so the slot is ready even for callers that run
// during static initialisation.
std::shared_ptr<SoundManager>& instanceSlot() {
    static std::shared_ptr<SoundManager> instance;
    return instance;
}

std::shared_ptr<engine::AudioMixerGroup>& mixerSlot() {
    static std::shared_ptr<engine::AudioMixerGroup> mixer;
    return mixer;
}

std::string describe(const std::shared_ptr<SoundClip>& sound) {
    return sound ? "SoundClip(" + sound->Name() + ")" : "null";
}

std::string describe(const engine::GameObject* target) { return target ? target->name() : "null"; }

bool contains(const SoundManager::Sounds& list, const AudibleSound* sound) {
    return std::any_of(list.begin(), list.end(), [sound](const auto& s) { return s.get() == sound; });
}

} // namespace

engine::Event<std::shared_ptr<SoundManager>> SoundManager::OnSoundManagerCreated;

SoundManager::SoundManager() = default;

// Creates the manager on first use with its three standard layers, SFX being the default for
// sounds added without a layer. The slot is filled before the event is raised, so a listener that
// calls getInstance gets this same manager and no second event.
std::shared_ptr<SoundManager> SoundManager::getInstance() {
    auto& instance = instanceSlot();
    const bool made = !instance;
    if (made) {
        instance.reset(new SoundManager());
        instance->addLayer(BACKGROUND);
        instance->addLayer(VOICE);
        instance->_defaultLayer = instance->addLayer(SFX);
    }
    // Keep the manager alive through the creation listeners even if one of them resets it.
    std::shared_ptr<SoundManager> manager = instance;
    // Checked on each call, not just at creation, so a missing player object is replaced before
    // anything plays on it.
    if (!manager->_defaultPlayerObject) manager->_defaultPlayerObject = engine::GameObject::create(DEFAULT_PLAYER_NAME);
    if (made) OnSoundManagerCreated.raise(manager);
    return manager;
}

// Never creates a manager, so the result is null before the first getInstance and after a reset.
std::shared_ptr<SoundManager> SoundManager::current() { return instanceSlot(); }

void SoundManager::reset() { instanceSlot().reset(); }

// The mixer lives outside the instance and therefore survives a reset. Sources read it when they
// are made, so a change does not reach existing ones.
void SoundManager::setMixer(std::shared_ptr<engine::AudioMixerGroup> mixer) { mixerSlot() = std::move(mixer); }

const std::shared_ptr<engine::AudioMixerGroup>& SoundManager::mixer() { return mixerSlot(); }

std::shared_ptr<SoundLayer> SoundManager::addLayer(std::string name) {
    return addLayer(std::make_shared<SoundLayer>(std::move(name)));
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::shared_ptr<SoundLayer>& layer) {
    if (!layer) throw std::invalid_argument("addLayer needs a layer");
    // Lookups by name return the first match, so a second layer with the same name could never be
    // found.
    if (layerNamed(layer->Name()))
        throw std::invalid_argument("Layer names should be unique, layer with name " + layer->Name() +
                                    " already exists.");
    _layers.push_back(layer);
    return layer;
}

std::shared_ptr<SoundLayer> SoundManager::getLayerByName(std::string_view name) const { return layerNamed(name); }

std::shared_ptr<SoundLayer> SoundManager::layerNamed(std::string_view name) const {
    auto it = std::find_if(_layers.begin(), _layers.end(), [name](const auto& l) { return l->Name() == name; });
    return it == _layers.end() ? nullptr : *it;
}

std::shared_ptr<SoundClip> SoundManager::addSound(std::shared_ptr<engine::AudioClip> clip) {
    return addSound(std::move(clip), _defaultLayer);
}

std::shared_ptr<SoundClip> SoundManager::addSound(std::shared_ptr<engine::AudioClip> clip, std::string_view layer) {
    auto named = layerNamed(layer);
    if (!named) throw std::invalid_argument("There is no sound layer named " + std::string(layer));
    return addSound(std::move(clip), named);
}

// Every call makes a new handle, even for a clip added before. The layer holds it only weakly, so
// the caller must keep the returned handle or it expires and drops out of the layer.
std::shared_ptr<SoundClip> SoundManager::addSound(std::shared_ptr<engine::AudioClip> clip,
                                                  const std::shared_ptr<SoundLayer>& layer) {
    if (!layer) throw std::invalid_argument("addSound needs a layer");
    auto handle = std::make_shared<SoundClip>(std::move(clip));
    layer->addSound(handle);
    return handle;
}

SoundManager::Handles SoundManager::addSounds(const Clips& clips) { return addSounds(clips, _defaultLayer); }

SoundManager::Handles SoundManager::addSounds(const Clips& clips, std::string_view layer) {
    auto named = layerNamed(layer);
    if (!named) throw std::invalid_argument("There is no sound layer named " + std::string(layer));
    return addSounds(clips, named);
}

// The handles come back in the order of the clips, so handle i belongs to clip i.
SoundManager::Handles SoundManager::addSounds(const Clips& clips, const std::shared_ptr<SoundLayer>& layer) {
    if (!layer) throw std::invalid_argument("addSounds needs a layer");
    Handles handles;
    handles.reserve(clips.size());
    for (const auto& clip : clips) handles.push_back(addSound(clip, layer));
    return handles;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, DefaultPlayerObject(), false);
}

// Returns null with a logged warning for a missing sound, a missing or destroyed target, or a
// layer that is absent or not managed here. When a sound is reused it plays on the object it was
// made for, and playOn matters only for a newly created one.
std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn,
                                                 bool tryToReUse) {
    if (!sound || !playOn || playOn->isDestroyed()) {
        engine::Log::warning("Invalid parameters:" + describe(sound) + "," + describe(playOn));
        return nullptr;
    }
    // Trims before adding. Sounds that are still playing survive the trim, so the list can grow
    // past the threshold.
    if (_persistentAudibleList.size() >= MaxAudioSourceThershold) CleanUp();
    if (!sound->ParentLayer()) {
        engine::Log::warning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    if (!sound->ParentLayer()->isActive()) {
        engine::Log::warning("Cannot play " + sound->Name() +
                             " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }
    std::shared_ptr<AudibleSound> played;
    if (tryToReUse) {
        // Searches from the back, so the most recently added idle sound of this handle is taken.
        auto it = std::find_if(_persistentAudibleList.rbegin(), _persistentAudibleList.rend(),
                               [&](const auto& s) { return s->Sound() == sound && !s->isPlaying(); });
        if (it != _persistentAudibleList.rend()) {
            played = *it;
            played->Play();
        }
    }
    // create already starts the sound, so only the reused one needs its own Play call.
    if (!played) played = AudibleSound::create(sound, playOn);
    markPlaying(played);
    if (!contains(_persistentAudibleList, played.get())) _persistentAudibleList.push_back(played);
    return played;
}

engine::Routine SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, float delayInSeconds) {
    co_await engine::WaitSeconds{delayInSeconds};
    // Fetched after the wait, so a manager that was reset meanwhile is replaced by the current one
    // instead of being used stale.
    auto manager = getInstance();
    manager->Play(sound, manager->DefaultPlayerObject(), false);
}

// The target is held as a Ref and resolved only after the delay. If it is null by then, Play logs
// a warning and nothing sounds.
engine::Routine SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, engine::Ref<engine::GameObject> playOn,
                                            float delayInSeconds) {
    co_await engine::WaitSeconds{delayInSeconds};
    getInstance()->Play(sound, playOn.get(), false);
}

SoundManager::Sounds SoundManager::getAudibleSoundByName(std::string_view name) const {
    Sounds found;
    for (const auto& s : _currentlyPlayingSounds)
        if (s->Name() == name) found.push_back(s);
    return found;
}

// Matches by layer name, not by identity, and a null layer gives an empty list.
SoundManager::Sounds SoundManager::getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const {
    return layer ? getAudibleSoundsByLayer(layer->Name()) : Sounds{};
}

SoundManager::Sounds SoundManager::getAudibleSoundsByLayer(std::string_view layerName) const {
    Sounds found;
    for (const auto& s : _currentlyPlayingSounds)
        if (s->Sound() && s->Sound()->ParentLayer() && s->Sound()->ParentLayer()->Name() == layerName)
            found.push_back(s);
    return found;
}

void SoundManager::StopAll() {
    // Stop removes the sound from _currentlyPlayingSounds, which would invalidate a loop over that
    // list. The copy also keeps each sound alive while its Stop runs.
    const Sounds snapshot = _currentlyPlayingSounds;
    for (const auto& s : snapshot) s->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    const Sounds snapshot = _currentlyPlayingSounds;
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const auto& s) { return s->Sound() == soundClip && s->isPlaying(); });
}

// Destroys the sources of silent sounds, then forgets those sounds: with three listed and one
// playing, one remains. A caller that still holds a dropped sound can play it again with a new
// source, but reuse no longer finds it.
void SoundManager::CleanUp() {
    const Sounds snapshot = _persistentAudibleList;
    for (const auto& s : snapshot)
        if (!s->isPlaying()) s->CleanUp();
    std::erase_if(_persistentAudibleList, [](const auto& s) { return !s->isPlaying(); });
}

SoundManagerEventProccessor* SoundManager::getProcessor(engine::GameObject& target) {
    auto* processor = target.getComponent<SoundManagerEventProccessor>();
    return processor ? processor : target.addComponent<SoundManagerEventProccessor>();
}

void SoundManager::markPlaying(const std::shared_ptr<AudibleSound>& sound) {
    // Adding is idempotent, which matters because a sound marks itself in its own Play and the
    // manager's Play marks it again.
    if (!contains(_currentlyPlayingSounds, sound.get())) _currentlyPlayingSounds.push_back(sound);
}

// Takes a plain reference and compares addresses, so a sound that is not listed is simply ignored.
void SoundManager::markNotPlaying(const AudibleSound& sound) {
    std::erase_if(_currentlyPlayingSounds, [&](const auto& s) { return s.get() == &sound; });
}

} // namespace OzaUtils::Sound
