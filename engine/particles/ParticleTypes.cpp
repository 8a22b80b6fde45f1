/*
 * Ties the string "ParticleSystem" to its class in the one shared component registry.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerParticleTypes() { ComponentRegistry::instance().add<ParticleSystem>("ParticleSystem"); }

} // namespace engine
