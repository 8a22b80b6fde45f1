/*
 * Collects tasks from any thread under a mutex and runs them in posting order on the thread that
 * calls drain().
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(task));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(_mutex);
        // Swapping lets tasks run unlocked, so a task may call post() without deadlock; its new
        // work waits for the next drain().
        tasks.swap(_pending);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (...) {
            Log::exception("a main-thread task", std::current_exception());
        }
    }
    return static_cast<int>(tasks.size());
}

void MainThreadQueue::clear() {
    std::lock_guard lock(_mutex);
    _pending.clear();
}

} // namespace engine
