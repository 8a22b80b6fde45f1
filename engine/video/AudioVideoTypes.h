#pragma once
// Registers the audio and video component types (players and the video display) and the audio clip loader.

namespace engine {

void registerAudioVideoTypes();

} // namespace engine
