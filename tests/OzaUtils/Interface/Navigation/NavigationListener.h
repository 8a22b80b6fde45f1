/*
 * Gives tests a record of which scene heard which navigation event. A listener placed in a scene
 * subscribes in Start and adds to one static log shared by all listeners, so the entries remain
 * when the scene is gone. A test that counts from zero must clear the log first.
 */
#pragma once
// Records the navigation events its scene hears, under the scene's name, subscribing when the
// scene starts.

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

#include <map>
#include <string>
#include <vector>

namespace OzaUtils::test {

struct HeardEvent {
    std::string scene;
    Interface::Events::EventType kind; // START or COMPLETE event
    Interface::Events::NavigationEventParamsPtr record;
};

class NavigationListener : public engine::Component {
public:
    static std::vector<HeardEvent>& heard() {
        static std::vector<HeardEvent> log;
        return log;
    }
    static int count(const std::string& scene, Interface::Events::EventType kind) {
        int n = 0;
        // The condition adds 1 for a match and 0 otherwise; scene and kind must both fit.
        for (auto& e : heard()) n += e.scene == scene && e.kind == kind;
        return n;
    }

    void Start() override {
        using Interface::Events::EventType;
        auto system = Interface::Events::NavigationEventSystem::getInstance();
        // The name is captured by value at subscription. An event raised later is logged under the
        // scene where this listener started, even if another scene is active by then.
        const std::string name = engine::Runtime::current().activeSceneName();
        system->NavigationStartEvent.subscribe(
            [name](const auto& p) { heard().push_back({name, EventType::START, p}); });
        system->NavigationCompleteEvent.subscribe(
            [name](const auto& p) { heard().push_back({name, EventType::COMPLETE, p}); });
    }
};

} // namespace OzaUtils::test
