#pragma once
// A "done" signal a scene can fire from a callback it is bound to (the end of a tween or of an
// animation), by the operation name "dispatchEvent"; code listens on Done.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Events {

class ArbitraryEvent : public engine::Component {
public:
    engine::Event<engine::GameObject&> Done;

    // Raises Done with this component's object.
    void dispatchEvent() { Done.raise(gameObject()); }

    static void describe(engine::TypeInfoBuilder<ArbitraryEvent>& t) {
        t.method("dispatchEvent", &ArbitraryEvent::dispatchEvent);
    }
};

} // namespace OzaUtils::Events
