#include "worksheets/WorksheetTypes.h"

#include "worksheets/ToolkitSample/LetterButton.h"

#include "engine/scene/ComponentRegistry.h"

namespace worksheets {

void registerWorksheetTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<LetterButton>("LetterButton");
}

} // namespace worksheets
