#pragma once
// The product's own component types, registered with the engine for scene files.

namespace worksheets {

// Call once at start-up, after the framework's types.
void registerWorksheetTypes();

} // namespace worksheets
