#pragma once
// The engine's component types and resource loaders, registered in one explicit list.
// The app, the script driver and the tests call this once before loading any scene.

namespace engine {

void registerEngineTypes();

} // namespace engine
