#pragma once
// Mouse events whose target is the object itself.

#include "OzaUtils/Events/GenericMouseEvent.h"

#include "engine/core/GameObject.h"

namespace OzaUtils::Events {

class MouseEventSystem : public GenericMouseEvent<engine::GameObject> {
public:
    static void describe(engine::TypeInfoBuilder<MouseEventSystem>& t) { describeFields(t); }
};

} // namespace OzaUtils::Events
