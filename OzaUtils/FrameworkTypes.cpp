#include "OzaUtils/FrameworkTypes.h"

#include "OzaUtils/Data/RedundantFileWriter.h"

#include "engine/scene/ComponentRegistry.h"

namespace OzaUtils {

void registerFrameworkTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<Data::RedundantFileWriter>("RedundantFileWriter");
}

} // namespace OzaUtils
