#pragma once
// Put on an object that a scene-bound callback (the end of its tween) should remove: when its
// Done is raised, the object goes at the end of that frame.

#include "OzaUtils/Events/ArbitraryEvent.h"

namespace OzaUtils::Visual {

class TweenCleaner : public Events::ArbitraryEvent {
public:
    static void describe(engine::TypeInfoBuilder<TweenCleaner>& t) {
        t.method("dispatchEvent", &TweenCleaner::dispatchEvent);
    }

    void Awake() override;
};

} // namespace OzaUtils::Visual
