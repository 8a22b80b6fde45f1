#include "OzaUtils/FrameworkTypes.h"

#include "OzaUtils/Common/OZACam.h"
#include "OzaUtils/Common/StandaloneRoutineHelper.h"
#include "OzaUtils/Data/RedundantFileWriter.h"
#include "OzaUtils/Sound/SoundManagerEventProccessor.h"
#include "OzaUtils/Visual/ObjectSequence.h"
#include "OzaUtils/Visual/ObjectSequenceNumberDisplay.h"

#include "engine/scene/ComponentRegistry.h"

namespace OzaUtils {

void registerFrameworkTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<Common::OZACam>("OZACam");
    registry.add<Common::StandaloneRoutineHelper>("StandaloneRoutineHelper");
    registry.add<Data::RedundantFileWriter>("RedundantFileWriter");
    registry.add<Sound::SoundManagerEventProccessor>("SoundManagerEventProccessor");
    registry.add<Visual::ObjectSequence>("ObjectSequence");
    registry.add<Visual::ObjectSequenceNumberDisplay>("ObjectSequenceNumberDisplay");
}

} // namespace OzaUtils
