#pragma once
// Registers the particle component type for scene files.

namespace engine {

void registerParticleTypes();

} // namespace engine
