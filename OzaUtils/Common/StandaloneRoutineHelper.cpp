/*
 * Drives a routine by hand from a component, so that the component's object can be disposed of
 * when the routine ends. Both StartRoutine forms lead to InternalStart, which passes the raw
 * coroutine handle to stepEachFrame; that wrapper resumes it, waits a frame and repeats.
 */
#include "OzaUtils/Common/StandaloneRoutineHelper.h"

#include "engine/core/Runtime.h"

#include <exception>

namespace OzaUtils::Common {
namespace {

// Owns the wrapped coroutine for as long as the wrapping one lives.
struct OwnedCoroutine {
    engine::Routine::Handle handle;
    // Runs when the wrapper's frame is destroyed, so the wrapped coroutine is freed even if the
    // wrapper is dropped before finishing.
    ~OwnedCoroutine() {
        if (handle) handle.destroy();
    }
};

} // namespace

engine::RoutineHandle StandaloneRoutineHelper::StartRoutine(engine::Routine routine, std::string name,
                                                            DestroyMode destroyMode, bool persistTroughSceneLoad) {
    return StartRoutine(std::move(routine), *engine::GameObject::create(std::move(name)), destroyMode,
                        persistTroughSceneLoad);
}

engine::RoutineHandle StandaloneRoutineHelper::StartRoutine(engine::Routine routine, engine::GameObject& target,
                                                            DestroyMode destroyMode, bool persistTroughSceneLoad) {
    if (persistTroughSceneLoad) target.dontDestroyOnLoad();
    return target.addComponent<StandaloneRoutineHelper>()->InternalStart(std::move(routine), destroyMode);
}

engine::RoutineHandle StandaloneRoutineHelper::InternalStart(engine::Routine routine, DestroyMode destroyMode) {
    // After release() the Routine no longer owns the handle; stepEachFrame must destroy it.
    return startRoutine(stepEachFrame(routine.release(), destroyMode));
}

void StandaloneRoutineHelper::DoDestroy(DestroyMode destroyMode) {
    switch (destroyMode) {
    case DestroyMode::IMMIDIATE: engine::destroyImmediate(&gameObject()); break;
    case DestroyMode::DELAYED: engine::destroy(&gameObject()); break;
    case DestroyMode::NONE: break;
    }
}

engine::Routine StandaloneRoutineHelper::stepEachFrame(engine::Routine::Handle wrapped, DestroyMode destroyMode) {
    OwnedCoroutine owned{wrapped};
    while (owned.handle && !owned.handle.done()) {
        owned.handle.resume();
        // The object is disposed of before the rethrow, so a failure cleans up as a normal end
        // does.
        if (auto error = owned.handle.promise().error) {
            DoDestroy(destroyMode);
            std::rethrow_exception(error);
        }
        // Checked straight after resuming, so a routine that ends on this step does not wait one
        // more frame.
        if (owned.handle.done()) break;
        co_await engine::NextFrame{};
    }
    DoDestroy(destroyMode);
}

} // namespace OzaUtils::Common
