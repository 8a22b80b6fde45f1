#pragma once
// Work finished on other threads (HTTP, decoders, file writes, child-process output)
// hands its result to the main thread here; the frame loop drains the queue once per
// frame, before the per-frame notifications.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Thread-safe.
    void post(std::function<void()> task);

    // Main thread only. Runs every task posted before the call; a task's exception is
    // logged and the rest still run. Returns the number of tasks run.
    int drain();

    // Drops pending tasks (between tests, at shutdown).
    void clear();

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
