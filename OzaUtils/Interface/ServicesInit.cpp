/*
 * Starts the cloud services, then polls their state in Update() until it is no longer
 * Initializing, and raises the result; an exception from the start is logged and doesn't leave
 * Start().
 */
#include "OzaUtils/Interface/ServicesInit.h"

#include "engine/core/Log.h"
#include "engine/platform/CloudServices.h"

#include <exception>

namespace OzaUtils::Interface {

using engine::CloudServices;

void ServicesInit::Start() {
    try {
        CloudServices::instance().initialize();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Cloud services start-up failed: ") + e.what());
    }
}

void ServicesInit::Update() {
    if (dispatched) return;
    const CloudServices::State state = CloudServices::instance().state();
    if (state == CloudServices::State::Initializing) return;
    // Set before raising, so a listener that throws can't cause a second event.
    dispatched = true;
    ServicesInitComplete.raise(state == CloudServices::State::Initialized);
}

} // namespace OzaUtils::Interface
