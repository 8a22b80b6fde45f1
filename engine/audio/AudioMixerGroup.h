#pragma once
// A named output group with its own volume; every source routed to it plays at
// (source volume × group volume). Volume changes reach playing sources on the next audio update.

#include <algorithm>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f) : _name(std::move(name)) { setVolume(volume); }

    const std::string& name() const { return _name; }
    float volume() const { return _volume; }
    void setVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

private:
    std::string _name;
    float _volume = 1.0f;
};

} // namespace engine
