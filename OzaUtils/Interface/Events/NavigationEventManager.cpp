/*
 * Makes the newest manager the current one when it awakes, and resets the navigation event system
 * when a manager is destroyed.
 */
#include "OzaUtils/Interface/Events/NavigationEventManager.h"

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"

namespace OzaUtils::Interface::Events {

engine::Ref<NavigationEventManager> NavigationEventManager::_instance;

void NavigationEventManager::Awake() { _instance = this; }

void NavigationEventManager::OnDestroy() { NavigationEventSystem::reset(); }

} // namespace OzaUtils::Interface::Events
