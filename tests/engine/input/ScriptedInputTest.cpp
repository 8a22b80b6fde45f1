/*
 * Runs text scripts through a SceneDriver and checks what a component sees of them through the
 * static Input functions. The fixture sets up an offscreen 1280x720 renderer, a camera and an
 * InputRecorder, whose Update() turns each frame's input into one line of text. The tests then
 * compare those lines with the expected sequence, frame by frame. Script positions are world
 * coordinates, so the camera decides which pixel a press lands on.
 */
#include "support/TempContent.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SceneDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Input;
using engine::Vec2;

// Writes down, frame by frame, what a component sees of the input.
class InputRecorder : public engine::Component {
public:
    // One entry per Update(), empty when the frame had no input, so an index in the list is a
    // frame number.
    std::vector<std::string> seen;
    // Screen positions in pixels, one for each frame in which button 0 went down.
    std::vector<Vec2> presses;
    void Update() override {
        std::string line;
        if (Input::mouseButtonDown(0)) line += "down ";
        if (Input::mouseButton(0)) line += "held ";
        if (Input::mouseButtonUp(0)) line += "up ";
        const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
        for (int i = 0; i < Input::touchCount(); ++i) line += std::string("touch:") + phases[static_cast<int>(Input::touch(i).phase)] + " ";
        if (Input::keyDown(engine::KeyCode::Return)) line += "return-down ";
        if (Input::keyUp(engine::KeyCode::Return)) line += "return-up ";
        if (!Input::inputString().empty()) line += "text:" + Input::inputString() + " ";
        if (Input::mouseButtonDown(0)) presses.push_back(Input::mousePosition().xy());
        // Each part ends in a space, and the last one is cut so that expected lines need no
        // trailing blank.
        if (!line.empty()) line.pop_back();
        seen.push_back(line);
    }
};

class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() {
        engine::registerEngineTypes();
        driver.runtime().addSystem(engine::RenderSystem::offscreen(1280, 720));
        engine::installRenderAndInput();
        auto* camera = engine::GameObject::create("Camera")->addComponent<engine::Camera>();
        // Off centre in x, so that world (1, 0) and not the origin falls in the middle of the
        // screen; a mix-up of the two would show.
        camera->transform().setPosition({1, 0, -10});
        recorder = engine::GameObject::create("Recorder")->addComponent<InputRecorder>();
        // The new objects run one frame before any script, and the line it records is dropped so
        // that seen starts with the script's own frames.
        driver.step();
        recorder->seen.clear();
    }
    test::TempContent content;
    engine::SceneDriver driver;
    InputRecorder* recorder = nullptr;
};

TEST_F(ScriptedInputTest, PointerCommandsGiveButtonAndTouchPhases) {
    // Each of the five commands takes one frame here and so gives one line. The press shows up as
    // a button and as a touch at once.
    auto result = driver.runScriptText("press 1 0\nmove 2 0.5\nwait 0.01\nrelease 2 0.5\nwait 0.01\n");
    ASSERT_TRUE(result.passed) << result.message;
    EXPECT_THAT(recorder->seen, ::testing::ElementsAre("down held touch:began", "held touch:moved", "held touch:stationary",
                                                       "up touch:ended", ""));
    ASSERT_EQ(recorder->presses.size(), 1u);
    // World (1, 0) is the camera's centre: the middle of the 1280x720 screen.
    EXPECT_NEAR(recorder->presses[0].x, 640, 1e-3);
    EXPECT_NEAR(recorder->presses[0].y, 360, 1e-3);
}

TEST_F(ScriptedInputTest, KeysAndTextReachComponents) {
    // The key command covers both edges: the release arrives in the frame of the wait, with no
    // command of its own.
    auto result = driver.runScriptText("key Return\nwait 0.01\ntype ăâîșț\n");
    ASSERT_TRUE(result.passed) << result.message;
    EXPECT_THAT(recorder->seen, ::testing::ElementsAre("return-down", "return-up", "text:ăâîșț"));
    // An unknown key name must fail the script, not be skipped.
    EXPECT_FALSE(driver.runScriptText("key NoSuchKey\n").passed);
}

TEST_F(ScriptedInputTest, ClickHitsTheCentreOfTheRenderersBounds) {
    auto* go = engine::GameObject::create("Button");
    go->transform().setPosition({-3, 2});
    auto* r = go->addComponent<engine::SpriteRenderer>();
    // With its pivot at {0, 0} the sprite reaches right and up from (-3, 2). It is one world unit
    // wide and high, so its centre is (-2.5, 2.5).
    r->sprite = std::make_shared<engine::Sprite>(engine::Texture::solid(100, 100, engine::Color::white()),
                                                 engine::Rect{0, 0, 100, 100}, Vec2{0, 0});
    engine::GameObject::create("Bare")->transform().setPosition({4, -1});
    auto* input = driver.runtime().system<engine::ScriptInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->clickPointOf(*go), (Vec2{-2.5f, 2.5f}));
    // Without a renderer there are no bounds to aim at, so the click point is the object's own
    // position.
    EXPECT_EQ(input->clickPointOf(*driver.runtime().find("Bare")), (Vec2{4, -1}));

    auto result = driver.runScriptText("click Button\n");
    ASSERT_TRUE(result.passed) << result.message;
    ASSERT_EQ(recorder->presses.size(), 1u);
    // Turns the recorded pixel back into world space, so the click is checked after the whole way
    // through the camera.
    const Vec2 world = engine::Camera::main()->screenToWorldPoint(recorder->presses[0]).xy();
    EXPECT_NEAR(world.x, -2.5f, 1e-3);
    EXPECT_NEAR(world.y, 2.5f, 1e-3);
}

} // namespace
