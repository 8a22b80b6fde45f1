/*
 * Runs the start-up as a small state machine whose outcome is settled by a task on the main-thread
 * queue, not inside initialize(). Callers, that task and pollers meet in one Shared block guarded
 * by its mutex. failNextStart() leaves a reason there, and the task consumes it.
 */
#include "engine/platform/CloudServices.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <mutex>

namespace engine {

struct CloudServices::Shared {
    std::mutex mutex;
    State state = State::Uninitialized;
    std::string failure; // the reason the next start fails with; empty: it succeeds
};

const char* toString(CloudServices::State state) {
    switch (state) {
    case CloudServices::State::Uninitialized: return "Uninitialized";
    case CloudServices::State::Initializing: return "Initializing";
    case CloudServices::State::Initialized: return "Initialized";
    case CloudServices::State::Failed: return "Failed";
    }
    return "Uninitialized";
}

CloudServices& CloudServices::instance() {
    static CloudServices services;
    return services;
}

CloudServices::CloudServices() : _shared(std::make_shared<Shared>()) {}
CloudServices::~CloudServices() = default;

void CloudServices::initialize() {
    {
        std::lock_guard lock(_shared->mutex);
        // Test and change happen under one lock, so two callers cannot both queue a start.
        if (_shared->state == State::Initializing || _shared->state == State::Initialized) return;
        _shared->state = State::Initializing;
    }
    Log::info("CloudServices: starting the local stand-in (no cloud service on this platform)");
    // The task holds its own reference to Shared, so it can still run after this object is gone.
    MainThreadQueue::instance().post([shared = _shared] {
        std::string failure;
        {
            std::lock_guard lock(shared->mutex);
            // Swapping empties the stored reason, so one request fails one start and a retry from
            // Failed can succeed. A reason set while Initializing still counts, as it is read
            // here.
            failure.swap(shared->failure);
            shared->state = failure.empty() ? State::Initialized : State::Failed;
        }
        if (failure.empty()) Log::info("CloudServices: initialized");
        else Log::error("CloudServices: start-up failed: " + failure);
    });
}

CloudServices::State CloudServices::state() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->state;
}

void CloudServices::failNextStart(std::string reason) {
    std::lock_guard lock(_shared->mutex);
    _shared->failure = reason.empty() ? "failure requested" : std::move(reason);
}

} // namespace engine
