#pragma once
// Scene tests that count frames: a throw-away content root and a headless driver whose frame
// step (1/64 s) is exact in binary, so "after 0.5 s" is exactly 32 frames.

#include "support/TempContent.h"

#include "OzaUtils/FrameworkTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/SceneDriver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace OzaUtils::test {

class SteppedSceneTest : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 64;
    using Json = nlohmann::json;

    SteppedSceneTest() {
        engine::registerEngineTypes();
        registerFrameworkTypes();
    }

    // Loads a scene of these objects and runs its first frame.
    void load(const Json& objects) {
        content.write("Scenes/Test.scene.json", Json{{"objects", objects}}.dump());
        ASSERT_TRUE(driver.loadScene("Test"));
        driver.step();
    }
    template <class T = engine::GameObject>
    T* find(const std::string& path) {
        engine::GameObject* go = driver.runtime().find(path);
        if constexpr (std::is_same_v<T, engine::GameObject>) return go;
        else return go ? go->getComponent<T>() : nullptr;
    }
    static double now() { return engine::Time::time(); }
    static long frame() { return engine::Time::frameCount(); }

    ::test::TempContent content;
    engine::SceneDriver driver{engine::SceneDriverOptions{{}, STEP, 1}};
};

} // namespace OzaUtils::test
