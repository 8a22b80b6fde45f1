#pragma once
// The one process-wide player of sounds: named layers with their own volume, the handles
// registered on them and the sounds made by playing them.

#include "OzaUtils/Sound/AudibleSound.h"
#include "OzaUtils/Sound/SoundClip.h"
#include "OzaUtils/Sound/SoundLayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Sound {

class SoundManagerEventProccessor;

class SoundManager {
public:
    static constexpr const char* BACKGROUND = "BACKGROUND";
    static constexpr const char* VOICE = "VOICE";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* DEFAULT_PLAYER_NAME = "DEFAULT_SOUND_PLAYER";
    // Once this many sounds are listed, the next Play first cleans up the finished ones.
    static constexpr std::size_t MaxAudioSourceThershold = 200;

    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    using Handles = std::vector<std::shared_ptr<SoundClip>>;
    using Sounds = std::vector<std::shared_ptr<AudibleSound>>;

    // The current manager, made on first use (and after reset); also remakes a missing default player object.
    static std::shared_ptr<SoundManager> getInstance();
    // The current manager without making one.
    static std::shared_ptr<SoundManager> current();
    // Forgets the current manager; sounds already playing go on.
    static void reset();
    static void setMixer(std::shared_ptr<engine::AudioMixerGroup> mixer);
    static const std::shared_ptr<engine::AudioMixerGroup>& mixer();
    static engine::Event<std::shared_ptr<SoundManager>> OnSoundManagerCreated;

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    std::shared_ptr<SoundLayer> addLayer(std::string name);
    // A duplicate name is misuse (std::invalid_argument) and adds nothing.
    std::shared_ptr<SoundLayer> addLayer(const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundLayer>> getLayers() const { return _layers; }
    std::shared_ptr<SoundLayer> getLayerByName(std::string_view name) const;
    const std::shared_ptr<SoundLayer>& defaultLayer() const { return _defaultLayer; }

    // A layer name that names no layer is misuse (std::invalid_argument).
    std::shared_ptr<SoundClip> addSound(std::shared_ptr<engine::AudioClip> clip);
    std::shared_ptr<SoundClip> addSound(std::shared_ptr<engine::AudioClip> clip, std::string_view layer);
    std::shared_ptr<SoundClip> addSound(std::shared_ptr<engine::AudioClip> clip, const std::shared_ptr<SoundLayer>& layer);
    Handles addSounds(const Clips& clips);
    Handles addSounds(const Clips& clips, std::string_view layer);
    Handles addSounds(const Clips& clips, const std::shared_ptr<SoundLayer>& layer);

    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound);
    // Null (with a warning) for a missing sound or target, or a handle whose layer is not managed here.
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn,
                                       bool tryToReUse);
    // Routines for the caller to run on one of its components.
    static engine::Routine PlayWithDelay(std::shared_ptr<SoundClip> sound, float delayInSeconds);
    static engine::Routine PlayWithDelay(std::shared_ptr<SoundClip> sound, engine::Ref<engine::GameObject> playOn,
                                         float delayInSeconds);

    Sounds getAudibleSounds() const { return _currentlyPlayingSounds; }
    Sounds getAudibleSoundByName(std::string_view name) const;
    Sounds getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const;
    Sounds getAudibleSoundsByLayer(std::string_view layerName) const;
    std::size_t persistentSoundCount() const { return _persistentAudibleList.size(); }

    void StopAll();
    bool IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const;
    // Destroys the audio sources of the listed sounds that do not play and drops them.
    void CleanUp();

    engine::GameObject* DefaultPlayerObject() const { return _defaultPlayerObject.get(); }
    SoundManagerEventProccessor* getProcessor(engine::GameObject& target);

private:
    friend class AudibleSound;
    SoundManager();
    std::shared_ptr<SoundLayer> layerNamed(std::string_view name) const;
    void markPlaying(const std::shared_ptr<AudibleSound>& sound);
    void markNotPlaying(const AudibleSound& sound);

    std::vector<std::shared_ptr<SoundLayer>> _layers;
    std::shared_ptr<SoundLayer> _defaultLayer;
    Sounds _currentlyPlayingSounds;
    Sounds _persistentAudibleList;
    engine::Ref<engine::GameObject> _defaultPlayerObject;
};

} // namespace OzaUtils::Sound
