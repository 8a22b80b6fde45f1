#pragma once
// Registers the physics component types for scene files.

namespace engine {

void registerPhysicsTypes();

} // namespace engine
