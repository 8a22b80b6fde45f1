#pragma once
// Runs the routines of every component: resumes each one whose wait is over, ends those
// whose component was destroyed or whose object was deactivated.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& owner);

    // Called by the Runtime in the routine phase and at the end of the frame.
    void resumeFrame();
    void resumeEndOfFrame();

    int runningCount() const;

private:
    struct Entry {
        Routine::Handle coroutine;
        Ref<Component> owner;
        std::shared_ptr<RoutineHandle::State> state;
        bool finished = false;
    };

    void resumeWhere(bool endOfFrame);
    void resume(Entry& entry);
    void finish(Entry& entry);
    bool isReady(Entry& entry, bool endOfFrame);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    Entry* _running = nullptr;
    int _depth = 0;
};

} // namespace engine
