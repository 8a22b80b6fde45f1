/*
 * Drives started coroutines from wait to wait. Starting one takes over its handle and runs the
 * body at once to its first wait, which leaves a condition in the promise. Each later pass walks
 * the entries, ends those without an active owner and resumes those whose condition holds. Ending
 * an entry destroys its coroutine, but the entry itself stays in the list until the outermost pass
 * is over, so indexes remain valid.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace detail {
long currentFrame() { return Time::frameCount(); }
double currentTime() { return Time::time(); }
double currentUnscaledTime() { return Time::unscaledTime(); }
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e->coroutine) e->coroutine.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->coroutine = routine.release();
    entry->owner = &owner;
    entry->state = std::make_shared<RoutineHandle::State>();
    RoutineHandle handle(entry->state);
    if (!entry->coroutine) {
        entry->state->done = true;
        return handle;
    }
    // Counted before the first resume, because a body that never waits finishes inside it and
    // takes the count down again.
    ++owner._routineCount;
    // The entry lives on the heap, so this pointer survives the list growing when the body starts
    // further routines.
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));
    resume(*raw);
    return handle;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle._state) return;
    for (auto& e : _entries)
        if (e->state == handle._state) finish(*e);
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (owner._routineCount == 0) return;
    for (auto& e : _entries)
        if (!e->finished && e->owner == &owner) finish(*e);
}

void RoutineScheduler::resumeFrame() { resumeWhere(false); }
void RoutineScheduler::resumeEndOfFrame() { resumeWhere(true); }

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->finished; }));
}

void RoutineScheduler::resumeWhere(bool endOfFrame) {
    ++_depth;
    // Routines started during the pass are appended beyond this count; they have already run to
    // their first wait.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.finished) continue;
        Component* owner = e.owner.get();
        // Deactivating the owner's object ends the routine for good; it does not pause it.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            finish(e);
            continue;
        }
        if (isReady(e, endOfFrame)) resume(e);
    }
    --_depth;
    if (_depth == 0) compact();
}

bool RoutineScheduler::isReady(Entry& e, bool endOfFrame) {
    const WaitCondition& w = e.coroutine.promise().wait;
    using K = WaitCondition::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
    case K::None: return true;
    case K::EndOfFrame: return false;
    // A wait begun in frame 10 is ready from frame 11, so a routine started in Update is not
    // resumed again by the same frame's routine phase.
    case K::NextFrame: return Time::frameCount() > w.frame;
    case K::GameTime: return Time::time() >= w.until;
    case K::UnscaledTime: return Time::unscaledTime() >= w.until;
    case K::Predicate:
        try {
            return w.predicate();
        } catch (...) {
            // A throwing condition ends the routine. Returning false then keeps the caller from
            // resuming a destroyed coroutine.
            Log::exception("a routine's wait condition on '" + e.owner->name() + "'", std::current_exception());
            finish(e);
            return false;
        }
    }
    return false;
}

void RoutineScheduler::resume(Entry& e) {
    // Restored afterwards because a body may start another routine, which nests this call.
    Entry* previous = _running;
    _running = &e;
    e.coroutine.resume();
    _running = previous;
    auto& promise = e.coroutine.promise();
    if (promise.error) {
        std::string where = "a routine of '" + (e.owner ? e.owner->name() + "' (" + e.owner->typeName() + ")" : std::string("?'"));
        Log::exception(where, promise.error);
        promise.error = nullptr;
        finish(e);
    } else if (e.coroutine.done() || e.finished) {
        // The coroutine stays suspended at its end, so it must be destroyed here. If the body
        // stopped itself, the entry is already marked and only the destruction is left.
        finish(e);
    }
}

void RoutineScheduler::finish(Entry& e) {
    // A routine that stops itself comes through here twice; the check keeps the owner's count from
    // dropping twice.
    if (!e.finished) {
        e.finished = true;
        e.state->done = true;
        if (Component* owner = e.owner.get()) --owner->_routineCount;
    }
    // A routine that stops itself is destroyed once it has suspended.
    if (&e == _running || !e.coroutine) return;
    e.coroutine.destroy();
    e.coroutine = {};
}

void RoutineScheduler::compact() {
    std::erase_if(_entries, [](auto& e) { return e->finished && !e->coroutine; });
}

} // namespace engine
