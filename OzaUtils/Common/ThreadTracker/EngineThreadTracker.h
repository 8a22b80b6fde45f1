#pragma once
// Remembers which thread is the main thread, so that code can ask whether it runs there.
// Start-up makes one on its first scene object before the loggers start.

#include <atomic>
#include <thread>

namespace OzaUtils::Common::ThreadTracker {

class EngineThreadTracker {
public:
    // Records the calling thread as the main thread the first time.
    EngineThreadTracker();

    // True on the main thread; true (with a warning) while no tracker was ever made.
    static bool IsMainThread();

private:
    static std::atomic<std::thread::id> MainThread;
};

} // namespace OzaUtils::Common::ThreadTracker
