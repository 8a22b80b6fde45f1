#pragma once
// A registered audio clip: belongs to one layer and carries a volume relative to it.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace OzaUtils::Sound {

class AudibleSound;
class SoundLayer;

class SoundClip : public std::enable_shared_from_this<SoundClip> {
public:
    explicit SoundClip(std::shared_ptr<engine::AudioClip> clip);

    const std::shared_ptr<SoundLayer>& ParentLayer() const { return _parentLayer; }
    // Moves the handle from its old layer's list to the new one's; the same layer again does nothing.
    void setParentLayer(const std::shared_ptr<SoundLayer>& layer);

    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
    // The clip's asset name; empty without a clip.
    std::string Name() const;
    double Length() const;

    float RelativeVolume() const { return _relativeVolume; }
    // Clamped to [0, 1]; sounds already playing keep their volume.
    void setRelativeVolume(float volume);

    // Plays on the manager's default player object; null when the handle has no layer.
    std::shared_ptr<AudibleSound> Play();

private:
    void enforceLayer(const std::shared_ptr<SoundLayer>& newLayer, const std::shared_ptr<SoundLayer>& oldLayer);

    std::shared_ptr<SoundLayer> _parentLayer;
    std::shared_ptr<engine::AudioClip> _clip;
    float _relativeVolume = 1.0f;
};

} // namespace OzaUtils::Sound
