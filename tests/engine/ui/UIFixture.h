#pragma once
// A headless runtime with a 1280x720 offscreen picture, input, the text font in a throw-away
// content root, and helpers that load a scene written by the test, find its UI components by
// object name and turn screen pixels into the world points scripts speak in.

#include "support/TempContent.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test {

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        engine::registerEngineTypes();
        driver.runtime().addSystem(engine::RenderSystem::offscreen(1280, 720));
        engine::installRenderAndInput();
        std::filesystem::create_directories(content.root() / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(CAIET_BUILD_DIR) / "content" / "Fonts" / "DejaVuSans.ttf",
                                   content.root() / "Fonts" / "DejaVuSans.ttf");
    }

    engine::RenderSystem& render() { return *engine::RenderSystem::current(); }

    // Loads `objects` (the JSON array's items) as the scene "Test" and runs one frame.
    void loadObjects(const std::string& objects) {
        content.write("Scenes/Test.scene.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(driver.loadScene("Test"));
        driver.step();
    }

    template <class T>
    T* find(const std::string& name) {
        engine::GameObject* go = driver.runtime().find(name);
        EXPECT_NE(go, nullptr) << name;
        T* c = go ? go->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    engine::Rect rectOf(const std::string& name) {
        auto* r = find<engine::RectTransform>(name);
        return r ? r->rect() : engine::Rect{};
    }

    // "x y" of the world point under a screen pixel, for script commands.
    std::string world(engine::Vec2 screen) {
        const engine::Vec2 w = render().mainView().screenToWorld(screen);
        char text[64];
        std::snprintf(text, sizeof text, "%.5f %.5f", static_cast<double>(w.x), static_cast<double>(w.y));
        return text;
    }

    void run(const std::string& script) {
        auto result = driver.runScriptText(script);
        ASSERT_TRUE(result.passed) << result.message;
    }

    TempContent content;
    engine::SceneDriver driver;
};

// A screen-space canvas scaled from 1920x1080 (matching width and height half-way), with `children`.
inline std::string canvas(const std::string& children, int order = 0, const std::string& name = "Canvas") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(order) + R"(}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}],
        "children": [)" + children + "]}";
}

} // namespace test
