/*
 * Keeps one process-wide thread id, set by the first construction and compared with the caller's
 * id on each query. Later constructions leave it as it is and only log whether they came from the
 * same thread.
 */
#include "OzaUtils/Common/ThreadTracker/EngineThreadTracker.h"

#include "OzaUtils/Common/Logging/OZALogger.h"

namespace OzaUtils::Common::ThreadTracker {

using Logging::OZALogger;

std::atomic<std::thread::id> EngineThreadTracker::MainThread{};

EngineThreadTracker::EngineThreadTracker() {
    const std::thread::id current = std::this_thread::get_id();
    std::thread::id unknown{};
    // The exchange stores the id only while none is set. When it fails it loads the stored id into
    // `unknown`, which the next test compares with the caller's.
    if (MainThread.compare_exchange_strong(unknown, current)) return;
    if (unknown == current)
        OZALogger::Log("EngineThreadTracker was added more than once; this is harmless but not needed.");
    else
        OZALogger::LogError("EngineThreadTracker was created on a different thread than the one first "
                            "registered; this should never happen.");
}

bool EngineThreadTracker::IsMainThread() {
    const std::thread::id main = MainThread.load();
    if (main == std::thread::id{}) {
        OZALogger::LogWarning("The main thread is unknown: add EngineThreadTracker to a scene object at least "
                              "once. Answering true.");
        return true;
    }
    return main == std::this_thread::get_id();
}

} // namespace OzaUtils::Common::ThreadTracker
