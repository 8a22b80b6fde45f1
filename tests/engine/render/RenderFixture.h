/*
 * Sets up a runtime with an offscreen render system for each test and carries it from scene to
 * pixel. A test adds a camera and objects, calls frame() to run one step and capture the picture,
 * then looks up points with at() and compares them with near(). at() converts through the main
 * view of that moment, so the camera must stay as it was when the frame was drawn.
 */
#pragma once
// A headless runtime drawing into a 1280x720 offscreen picture, with helpers that make
// coloured sprites and read the picture back at world points.

#include "support/TempContent.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SceneDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {

// Each channel may differ by up to `tolerance`, inclusive. Returning an AssertionResult lets a
// failed EXPECT_TRUE print both colours.
inline ::testing::AssertionResult near(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 6) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
                                             << int(actual.a) << ") is not near (" << int(expected.r) << "," << int(expected.g)
                                             << "," << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        engine::registerEngineTypes();
        // LineRendererTest relies on this order: what is on Front covers what is on Middle.
        engine::SortingLayers::set({"Default", "Middle", "Front"});
        driver.runtime().addSystem(engine::RenderSystem::offscreen(1280, 720));
    }
    // The layer list is global and outlives the fixture, so it is cut back to the one name for the
    // tests that follow.
    ~RenderFixture() override { engine::SortingLayers::set({"Default"}); }

    engine::RenderSystem& render() { return *engine::RenderSystem::current(); }

    engine::Camera* addCamera(engine::Color background = {0, 0, 1, 1}) {
        auto* go = engine::GameObject::create("Main Camera");
        auto* camera = go->addComponent<engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    // A square sprite of one colour, `size` world units wide.
    engine::SpriteRenderer* addSquare(const std::string& name, engine::Vec2 at, engine::Color color, float size = 1,
                                      const std::string& layer = "Default", int order = 0) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition(at);
        auto* r = go->addComponent<engine::SpriteRenderer>();
        // With the default pixels per unit this makes the sprite span `size` world units; a
        // fraction of a pixel is cut off.
        const int pixels = static_cast<int>(size * engine::kDefaultPixelsPerUnit);
        r->sprite = engine::Sprite::whole(engine::Texture::solid(pixels, pixels, color));
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
        return r;
    }

    // If there is no picture, the failure is recorded and an empty image returned, so the test
    // itself runs on.
    engine::Image frame() {
        driver.step();
        auto image = render().capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image{};
    }

    // The picture's pixel under a world point.
    static engine::Rgba8 at(const engine::Image& image, engine::Vec2 world) {
        const engine::Vec2 s = engine::RenderSystem::current()->mainView().worldToScreen(world);
        // Screen y counts up from the bottom and image rows count down from the top, so y is
        // flipped: in a picture 720 high, screen y 0 is row 719. The point must lie within the
        // picture.
        return image.at(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }

    // Declared before `driver`, so it is created first and destroyed after the runtime is gone.
    TempContent content;
    engine::SceneDriver driver;
};

} // namespace test
