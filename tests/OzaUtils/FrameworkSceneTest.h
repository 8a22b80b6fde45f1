#pragma once
// Scene tests of the framework: a throw-away content root, a headless driver with the engine's
// and the framework's types, and the process-wide framework state reset around each test.

#include "support/TempContent.h"

#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/EngineTypes.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/SceneDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace OzaUtils::test {

inline void resetFrameworkState() {
    Interface::Navigation::Navigator::ResetInstance();
    Interface::Events::NavigationEventSystem::reset();
    Interface::InterfacePlayList::ActionList::RemoveAllCapitols();
    Interface::Video::MovieConfig::Consume();
    engine::MainThreadQueue::instance().clear();
}

class FrameworkSceneTest : public ::testing::Test {
protected:
    FrameworkSceneTest() {
        engine::registerEngineTypes();
        registerFrameworkTypes();
        resetFrameworkState();
    }
    ~FrameworkSceneTest() override { resetFrameworkState(); }

    // A scene file whose objects are the given JSON array.
    void writeScene(const std::string& name, const std::string& objects = "[]") {
        content.write("Scenes/" + name + ".scene.json", R"({"objects": )" + objects + "}");
    }
    int logCount(const std::string& text) const {
        auto lines = driver.logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    const std::string& activeScene() { return driver.runtime().activeSceneName(); }

    ::test::TempContent content;
    engine::SceneDriver driver;
};

} // namespace OzaUtils::test
