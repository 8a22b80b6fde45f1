#pragma once
// The framework's component types, registered with the engine for scene files.

namespace OzaUtils {

// Call once at start-up, after engine::registerEngineTypes(). Registering again does nothing.
void registerFrameworkTypes();

} // namespace OzaUtils
