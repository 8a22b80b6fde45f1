#pragma once
// Registers the UI canvas components for scene files.

namespace engine {

void registerUITypes();

} // namespace engine
