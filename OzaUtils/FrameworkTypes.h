#pragma once
// The framework's component types that scene files may name, registered in one explicit
// list (as engine::registerEngineTypes does for the engine). Call once at start-up, after
// the engine's types.

namespace OzaUtils {

void registerFrameworkTypes();

} // namespace OzaUtils
