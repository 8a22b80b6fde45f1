/*
 * Makes sound and video usable by the engine in one call: audio file extensions are tied to a
 * loader in Resources, and the playing and display components are added to the ComponentRegistry.
 */
#include "engine/video/AudioVideoTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/video/VideoDisplay.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void registerAudioVideoTypes() {
    Resources::registerLoader<AudioClip>({".wav", ".ogg", ".flac", ".opus", ".mp3"},
                                         [](const std::filesystem::path& file) {
                                             // The clip is named after the file without folder or
                                             // extension: "music/theme.ogg" gives "theme".
                                             return AudioClip::loadFile(file, file.stem().string());
                                         });
    auto& registry = ComponentRegistry::instance();
    registry.add<AudioSource>("AudioSource");
    registry.add<VideoPlayer>("VideoPlayer");
    registry.add<VideoDisplay>("VideoDisplay");
}

} // namespace engine
