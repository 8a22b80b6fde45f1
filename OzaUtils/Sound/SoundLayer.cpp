/*
 * Keeps a named, weakly held list of sound handles and one volume shared by the sounds made from
 * them. Adding a handle also sets its parent, and the handle in turn calls back to be listed here
 * or removed from its former layer. Expired handles are skipped by lookups and dropped when the
 * list is next changed.
 */
#include "OzaUtils/Sound/SoundLayer.h"

#include "OzaUtils/Sound/SoundClip.h"
#include "OzaUtils/Sound/SoundManager.h"

#include <algorithm>

namespace OzaUtils::Sound {

SoundLayer::SoundLayer(std::string name) : _name(std::move(name)) {}

// Only lists the handles. Their parent is left as it was, because addSound sets it through
// shared_from_this, which a constructor cannot use.
SoundLayer::SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList)
    : _name(std::move(name)), _sounds(soundsList.begin(), soundsList.end()) {}

void SoundLayer::setVolume(float volume) {
    // Handlers receive the clamped value, so 1.4 is announced as 1.0.
    _volume = std::clamp(volume, 0.0f, 1.0f);
    VolumeChangedEvent.raise(_volume);
}

void SoundLayer::addSound(const std::shared_ptr<SoundClip>& sound) {
    if (!sound) return;
    // setParentLayer returns early when this layer is already the parent, so listing the handle
    // first covers that case too. For a new parent the second append finds the handle and adds
    // nothing.
    appendIfMissing(sound);
    sound->setParentLayer(shared_from_this());
}

std::vector<std::shared_ptr<SoundClip>> SoundLayer::getSoundList() const {
    std::vector<std::shared_ptr<SoundClip>> list;
    for (const auto& weak : _sounds)
        if (auto sound = weak.lock()) list.push_back(std::move(sound));
    return list;
}

std::shared_ptr<SoundClip> SoundLayer::getSoundByName(std::string_view name) const {
    for (const auto& weak : _sounds)
        if (auto sound = weak.lock(); sound && sound->Clip() && sound->Name() == name) return sound;
    return nullptr;
}

bool SoundLayer::hasSound(const std::shared_ptr<SoundClip>& sound) const {
    // Compares handles, not clips: two handles made from the same clip count as different sounds.
    return std::any_of(_sounds.begin(), _sounds.end(), [&](const auto& weak) { return weak.lock() == sound; });
}

bool SoundLayer::hasSound(std::string_view name) const {
    return std::any_of(_sounds.begin(), _sounds.end(), [&](const auto& weak) {
        auto sound = weak.lock();
        return sound && sound->Name() == name;
    });
}

bool SoundLayer::isActive() const {
    auto manager = SoundManager::current();
    if (!manager) return false;
    const auto layers = manager->getLayers();
    // Compares by address, so another layer with the same name does not count.
    return std::any_of(layers.begin(), layers.end(), [this](const auto& layer) { return layer.get() == this; });
}

void SoundLayer::appendIfMissing(const std::shared_ptr<SoundClip>& sound) {
    std::erase_if(_sounds, [](const auto& weak) { return weak.expired(); });
    if (!hasSound(sound)) _sounds.push_back(sound);
}

void SoundLayer::remove(const SoundClip& sound) {
    std::erase_if(_sounds, [&](const auto& weak) {
        auto live = weak.lock();
        return !live || live.get() == &sound;
    });
}

} // namespace OzaUtils::Sound
