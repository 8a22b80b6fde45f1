#pragma once
// A named group of sound handles with one volume. A volume change is announced to every
// sound made from the layer's handles, so playing sounds follow it at once.

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Sound {

class SoundClip;

class SoundLayer : public std::enable_shared_from_this<SoundLayer> {
public:
    explicit SoundLayer(std::string name);
    SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList);

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; VolumeChangedEvent follows, also when the value did not change.
    void setVolume(float volume);

    // Appends the handle and makes this layer its parent.
    void addSound(const std::shared_ptr<SoundClip>& sound);
    std::vector<std::shared_ptr<SoundClip>> getSoundList() const;
    std::shared_ptr<SoundClip> getSoundByName(std::string_view name) const;
    bool hasSound(const std::shared_ptr<SoundClip>& sound) const;
    bool hasSound(std::string_view name) const;

    // This very layer is in the current manager's list.
    bool isActive() const;

    engine::Event<float> VolumeChangedEvent;

private:
    friend class SoundClip;
    void appendIfMissing(const std::shared_ptr<SoundClip>& sound);
    void remove(const SoundClip& sound);

    std::string _name;
    float _volume = 1.0f;
    // The callers own the handles (and every sound holds its own); the layer only lists the
    // live ones, so a layer and its handles never keep each other alive.
    std::vector<std::weak_ptr<SoundClip>> _sounds;
};

} // namespace OzaUtils::Sound
