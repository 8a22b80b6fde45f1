/*
 * Holds two process-wide switches as atomics, so different threads can read and set them without a
 * lock; changing the first also writes a log line.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> analyticsEnabled{true};
std::atomic<bool> analyticsStartOnLaunch{true};

} // namespace

void Analytics::setEnabled(bool enabled) {
    analyticsEnabled = enabled;
    // The std::string makes + join text.
    Log::info(std::string("Analytics: ") + (enabled ? "enabled" : "disabled") + " (local stand-in, nothing is sent)");
}

bool Analytics::enabled() { return analyticsEnabled; }

void Analytics::setStartOnLaunch(bool start) { analyticsStartOnLaunch = start; }

bool Analytics::startOnLaunch() { return analyticsStartOnLaunch; }

} // namespace engine
