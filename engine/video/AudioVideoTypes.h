#pragma once
// Registers the audio and video component types and the audio clip loader.

namespace engine {

void registerAudioVideoTypes();

} // namespace engine
