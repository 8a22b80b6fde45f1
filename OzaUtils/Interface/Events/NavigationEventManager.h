#pragma once
// Ties the navigation event system to the life of a scene, and hosts the navigator's
// frame-stepped routines (the navigator itself is a plain object).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace OzaUtils::Interface::Events {

class NavigationEventManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "NAVIGATION_EVENT_MANAGER";

    // The most recently created manager, or null once it is gone.
    static NavigationEventManager* Instance() { return _instance.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<NavigationEventManager> _instance;
};

} // namespace OzaUtils::Interface::Events
