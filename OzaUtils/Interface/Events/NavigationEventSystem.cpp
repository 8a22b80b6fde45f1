/*
 * Keeps one current event system and makes sure it has a manager object in the scene.
 * getInstance() creates whichever of the two is absent, the dispatch functions raise the events,
 * and reset() swaps in an empty system.
 */
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"

#include "OzaUtils/Interface/Events/NavigationEventManager.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"

#include "engine/core/GameObject.h"

namespace OzaUtils::Interface::Events {

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::instance;

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::getInstance() {
    if (!instance) instance = std::make_shared<NavigationEventSystem>();
    instance->checkOrCreateManager();
    return instance;
}

void NavigationEventSystem::reset() {
    if (instance) {
        // Callers may still hold a shared pointer to the old system, so it is emptied before being
        // replaced; otherwise its subscribers could still be called through it.
        instance->NavigationStartEvent.clear();
        instance->NavigationCompleteEvent.clear();
        instance->manager = nullptr;
    }
    instance = std::make_shared<NavigationEventSystem>();
}

void NavigationEventSystem::checkOrCreateManager() {
    if (manager) return;
    auto* object = engine::GameObject::create(NavigationEventManager::OBJECT_NAME);
    manager = object->addComponent<NavigationEventManager>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(const NavigationEventParamsPtr& param) {
    // Called for its side effect: the navigator has to exist and listen before the event is
    // raised, or the start event would pass it by.
    Navigation::Navigator::getInstance();
    NavigationStartEvent.raise(param);
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(const NavigationEventParamsPtr& param) {
    NavigationCompleteEvent.raise(param);
}

} // namespace OzaUtils::Interface::Events
