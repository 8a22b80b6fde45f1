#pragma once
// The framework's component types, registered in one explicit list. The app and the tests
// call this once, after engine::registerEngineTypes(), before loading any scene.

namespace OzaUtils {

void registerFrameworkTypes();

} // namespace OzaUtils
