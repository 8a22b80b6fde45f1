/*
 * Clears two separate engine settings, one for analytics itself, one for its launch.
 */
#include "OzaUtils/Interface/AndroidInit.h"

#include "engine/platform/Analytics.h"

namespace OzaUtils::Interface {

void AndroidInit::DisableAnalytcs() {
    engine::Analytics::setEnabled(false);
    engine::Analytics::setStartOnLaunch(false);
}

} // namespace OzaUtils::Interface
