#pragma once
// Runs a routine on an object of its own and disposes of that object when the routine ends
// or fails. The wrapped routine is stepped once per frame: what it waits for is not honoured.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <string>

namespace OzaUtils::Common {

class StandaloneRoutineHelper : public engine::Component {
public:
    enum class DestroyMode { NONE = 0, DELAYED = 1, IMMIDIATE = 2 };

    // On a new empty object named `name`.
    static engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name, DestroyMode destroyMode,
                                              bool persistTroughSceneLoad);
    // On `target` (a root object when it is to persist).
    static engine::RoutineHandle StartRoutine(engine::Routine routine, engine::GameObject& target,
                                              DestroyMode destroyMode, bool persistTroughSceneLoad);

    engine::RoutineHandle InternalStart(engine::Routine routine, DestroyMode destroyMode);
    // IMMIDIATE: the object goes at once; DELAYED: at the end of the frame; NONE: it stays.
    void DoDestroy(DestroyMode destroyMode);

private:
    engine::Routine stepEachFrame(engine::Routine::Handle wrapped, DestroyMode destroyMode);
};

} // namespace OzaUtils::Common
