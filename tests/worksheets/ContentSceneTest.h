/*
 * Base for tests that play scenes of the built content. The constructor readies the engine before
 * a scene can be loaded; a test then calls load, sends clicks as driver scripts, and reads the
 * outcome from the log, the active scene or a component found by path. Navigator, navigation
 * events and star score live outside the fixture, so they are cleared on both sides of a test.
 */
#pragma once
// Scene tests on the built demo content: the engine's, the framework's and the worksheets'
// types, the content's sorting layers, a headless driver stepping 1/60 s frames.

#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"

#include "worksheets/WorksheetTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/testing/SceneDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

class ContentSceneTest : public ::testing::Test {
protected:
    static std::filesystem::path contentRoot() { return std::filesystem::path(CAIET_BUILD_DIR) / "content"; }

    ContentSceneTest() : driver({contentRoot(), 1.0 / 60.0, 7}) {
        engine::registerEngineTypes();
        OzaUtils::registerFrameworkTypes();
        worksheets::registerWorksheetTypes();
        std::ifstream manifest(contentRoot() / "manifest.json");
        // A manifest that is missing, malformed or without sortingLayers throws here, so the test
        // fails before it loads a scene.
        engine::SortingLayers::set(nlohmann::json::parse(manifest).at("sortingLayers").get<std::vector<std::string>>());
        engine::installRenderAndInput();
        resetState();
    }
    ~ContentSceneTest() override {
        resetState();
        engine::SortingLayers::set({"Default"});
    }
    static void resetState() {
        OzaUtils::Interface::Navigation::Navigator::ResetInstance();
        OzaUtils::Interface::Events::NavigationEventSystem::reset();
        OzaUtils::Interface::StarsScoreHelper::setIGeter(nullptr);
        // No play expects -1, so an exercise that writes no score cannot pass on one left by an
        // earlier test.
        OzaUtils::Interface::StarsScoreHelper::LastScore = -1;
    }

    // ASSERT leaves only this helper; the calling test runs on after a failed load.
    void load(const std::string& scene) {
        ASSERT_TRUE(driver.loadScene(scene)) << scene;
        driver.step(2);
    }
    // A click on an active object (by name or path), then a few frames.
    void click(const std::string& target) {
        auto result = driver.runScriptText("click " + target + "\nwait 0.05");
        ASSERT_TRUE(result.passed) << result.message;
    }
    int logCount(const std::string& text) const {
        // Compares the whole line, so a longer message that merely holds the text is not counted.
        auto lines = driver.logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    const std::string& activeScene() { return driver.runtime().activeSceneName(); }
    template <class T>
    T* find(const std::string& path) {
        engine::GameObject* object = driver.runtime().find(path);
        return object ? object->getComponent<T>() : nullptr;
    }

    engine::SceneDriver driver;
};
