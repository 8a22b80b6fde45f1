/*
 * Wraps an audio clip as a handle that sits on one layer, keeps the layer's list in step when the
 * parent changes, and hands playback to the manager, which returns null when the layer is not in
 * its list.
 */
#include "OzaUtils/Sound/SoundClip.h"

#include "OzaUtils/Sound/SoundLayer.h"
#include "OzaUtils/Sound/SoundManager.h"

#include <algorithm>

namespace OzaUtils::Sound {

SoundClip::SoundClip(std::shared_ptr<engine::AudioClip> clip) : _clip(std::move(clip)) {}

void SoundClip::setParentLayer(const std::shared_ptr<SoundLayer>& layer) {
    if (layer == _parentLayer) return;
    // Must run before the assignment: oldLayer is a reference to _parentLayer, so assigning first
    // would make it name the new layer and leave the handle in the old list.
    enforceLayer(layer, _parentLayer);
    _parentLayer = layer;
}

void SoundClip::enforceLayer(const std::shared_ptr<SoundLayer>& newLayer, const std::shared_ptr<SoundLayer>& oldLayer) {
    if (oldLayer) oldLayer->remove(*this);
    if (newLayer) newLayer->appendIfMissing(shared_from_this());
}

std::string SoundClip::Name() const { return _clip ? _clip->name() : std::string(); }

double SoundClip::Length() const { return _clip ? _clip->length() : 0.0; }

void SoundClip::setRelativeVolume(float volume) { _relativeVolume = std::clamp(volume, 0.0f, 1.0f); }

std::shared_ptr<AudibleSound> SoundClip::Play() {
    if (!_parentLayer) return nullptr;
    _parentLayer->appendIfMissing(shared_from_this());
    auto manager = SoundManager::getInstance();
    return manager->Play(shared_from_this(), manager->DefaultPlayerObject(), false);
}

} // namespace OzaUtils::Sound
