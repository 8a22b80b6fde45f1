#pragma once
// Begins the engine's cloud services when the scene starts and raises ServicesInitComplete
// exactly once, on the main thread, when their start-up is over: true when they started,
// false when they failed or never began.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace OzaUtils::Interface {

class ServicesInit : public engine::Component {
public:
    engine::Event<bool> ServicesInitComplete;
    bool dispatched = false;

    void Start() override;
    void Update() override;
};

} // namespace OzaUtils::Interface
