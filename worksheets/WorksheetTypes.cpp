#include "worksheets/WorksheetTypes.h"

#include "worksheets/ToolkitSample/LetterButton.h"
#include "worksheets/VirtualRevista/FiseInterface.h"
#include "worksheets/VirtualRevista/VRevistaGameCloseButton.h"
#include "worksheets/VirtualRevista/VirtualRevistaController.h"

#include "engine/scene/ComponentRegistry.h"

namespace worksheets {

void registerWorksheetTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<LetterButton>("LetterButton");
    registry.add<VirtualRevistaController>("VirtualRevistaController");
    registry.add<FiseInterface>("FiseInterface");
    registry.add<VRevistaGameCloseButton>("VRevistaGameCloseButton");
}

} // namespace worksheets
