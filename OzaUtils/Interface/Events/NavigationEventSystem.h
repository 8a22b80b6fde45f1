#pragma once
// The dispatcher of navigation events. Its life is tied to a scene through the
// NavigationEventManager on the scene object "NAVIGATION_EVENT_MANAGER": when that object
// goes with its scene, the system is reset, so subscriptions last one scene. A component
// that wants the events subscribes again in every scene, through getInstance().

#include "OzaUtils/Interface/Events/NavigationEventParams.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>

namespace OzaUtils::Interface::Events {

class NavigationEventManager;

class NavigationEventSystem {
public:
    using NavigationDelegate = engine::Event<const NavigationEventParamsPtr&>;

    // The current system, made when there is none; makes sure the current scene has a manager.
    static std::shared_ptr<NavigationEventSystem> getInstance();
    // The current system as it is, without making anything (null before the first getInstance).
    static std::shared_ptr<NavigationEventSystem> current() { return instance; }
    // Clears both events and the manager of the current system, then makes a fresh one current.
    static void reset();

    void checkOrCreateManager();
    // Makes sure the navigator listens to this system, then raises the start event.
    void dispatchNavivigationStartEvent(const NavigationEventParamsPtr& param);
    void dispatchNavivigationCompleteEvent(const NavigationEventParamsPtr& param);

    NavigationDelegate NavigationStartEvent;
    NavigationDelegate NavigationCompleteEvent;
    engine::Ref<NavigationEventManager> manager;

private:
    static std::shared_ptr<NavigationEventSystem> instance;
};

} // namespace OzaUtils::Interface::Events
