/*
 * Runs the shared helpers inside small scenes stepped by a scene driver: camera letterboxing,
 * wrapped routines, the single-master component and the 2D transform functions. The fixture writes
 * two scenes, one with a camera and one empty, and each test loads one before touching objects.
 * Time moves only when a test steps or runs the driver, so frame counts can be compared exactly.
 */
#include "OzaUtils/Common/DuplicateSafeComponent.h"
#include "OzaUtils/Common/OZACam.h"
#include "OzaUtils/Common/ObjectExtensions.h"
#include "OzaUtils/Common/StandaloneRoutineHelper.h"
#include "OzaUtils/FrameworkTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace common_helpers_test {

using namespace OzaUtils::Common;

class CommonHelpersTest : public ::testing::Test {
protected:
    CommonHelpersTest() {
        // Types are registered before any scene is loaded, since the scene files name their
        // components by type.
        engine::registerEngineTypes();
        OzaUtils::registerFrameworkTypes();
        content.write("Scenes/Cam.scene.json",
                      R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "OZACam"}]}]})");
        content.write("Scenes/Other.scene.json", R"({"objects": []})");
        engine::installRenderAndInput();
    }
    // Declared before the driver and therefore destroyed after it, so the scene files outlast the
    // running scene.
    test::TempContent content;
    engine::SceneDriver driver;
};

// The tolerance covers float rounding and expected values written to six digits, such as 0.888889.
void expectRect(engine::Rect actual, engine::Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST_F(CommonHelpersTest, CameraViewportKeepsSixteenByNine) {
    ASSERT_TRUE(driver.loadScene("Cam"));
    auto* cam = OZACam::Instance();
    ASSERT_NE(cam, nullptr);
    auto* camera = cam->attachedCamera.get();
    ASSERT_NE(camera, nullptr);
    // 1024x768 is narrower than 16:9: the height share is 1.3333 / 1.7778 = 0.75, and the
    // remaining 0.25 is split into two bars of 0.125.
    cam->updateAspect(1024, 768);
    expectRect(camera->rect(), {0, 0.125f, 1, 0.75f});
    // 2000x1000 is wider: the width share is 1.7778 / 2 = 0.888889, leaving 0.0555556 on each
    // side.
    cam->updateAspect(2000, 1000);
    expectRect(camera->rect(), {0.0555556f, 0, 0.888889f, 1});
    cam->updateAspect(1920, 1080);
    expectRect(camera->rect(), {0, 0, 1, 1});
}

TEST_F(CommonHelpersTest, ANewScreenSizeIsFollowedWithinASecond) {
    ASSERT_TRUE(driver.loadScene("Cam"));
    auto* render = engine::RenderSystem::current();
    auto* camera = OZACam::Instance()->attachedCamera.get();
    render->setScreenSize(1024, 768);
    // Slightly more than the second allowed, so the outcome does not hang on the exact frame at
    // which it elapses.
    driver.runFor(1.05);
    expectRect(camera->rect(), {0, 0.125f, 1, 0.75f});
    render->setScreenSize(1280, 720);
    driver.runFor(1.05);
    expectRect(camera->rect(), {0, 0, 1, 1});
    // The new scene has no such camera, so the instance must be gone with the old one.
    ASSERT_TRUE(driver.loadScene("Other"));
    EXPECT_EQ(OZACam::Instance(), nullptr);
}

// The coroutine keeps a reference, so the vector must outlive the routine. It records the frame at
// the start and after each wait.
engine::Routine waitsTwoSeconds(std::vector<long>& frames) {
    frames.push_back(engine::Time::frameCount());
    co_await engine::WaitSeconds{2.0};
    frames.push_back(engine::Time::frameCount());
    co_await engine::WaitSeconds{2.0};
    frames.push_back(engine::Time::frameCount());
}

TEST_F(CommonHelpersTest, AWrappedRoutineIsSteppedEveryFrameAndItsObjectDisposedOf) {
    ASSERT_TRUE(driver.loadScene("Other"));
    std::vector<long> frames;
    StandaloneRoutineHelper::StartRoutine(waitsTwoSeconds(frames), "Runner",
                                          StandaloneRoutineHelper::DestroyMode::DELAYED, false);
    ASSERT_NE(driver.runtime().find("Runner"), nullptr);
    // Three steps finish a routine that asks for four seconds: the wrapper resumes it on each
    // frame, whatever it waits for.
    driver.step(3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
    EXPECT_EQ(driver.runtime().find("Runner"), nullptr);
}

// Suspends once before throwing, so the error surfaces when the routine is resumed, not when it is
// created.
engine::Routine fails() {
    co_await engine::NextFrame{};
    throw std::runtime_error("the routine broke");
}

TEST_F(CommonHelpersTest, AFailingRoutineStillDisposesOfItsObjectAndReportsTheError) {
    ASSERT_TRUE(driver.loadScene("Other"));
    StandaloneRoutineHelper::StartRoutine(fails(), "Breaker", StandaloneRoutineHelper::DestroyMode::IMMIDIATE, true);
    driver.step(2);
    EXPECT_EQ(driver.runtime().find("Breaker"), nullptr);
    EXPECT_TRUE(driver.logContains("the routine broke"));

    std::vector<long> frames;
    auto* keeper = engine::GameObject::create("Keeper");
    // This overload runs on an existing object, which `NONE` leaves alive afterwards. The scene
    // change before the first step checks that object and routine both survive the load.
    StandaloneRoutineHelper::StartRoutine(waitsTwoSeconds(frames), *keeper, StandaloneRoutineHelper::DestroyMode::NONE,
                                          true);
    ASSERT_TRUE(driver.loadScene("Cam"));
    driver.step(3);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_NE(driver.runtime().find("Keeper"), nullptr);
}

// Passes itself as the template argument and counts `SafeStart()` calls, which a duplicate must
// not receive.
class Singleton : public DuplicateSafeComponent<Singleton> {
public:
    int started = 0;

protected:
    void SafeStart() override { ++started; }
};

TEST_F(CommonHelpersTest, OnlyOneDuplicateSafeComponentIsMaster) {
    ASSERT_TRUE(driver.loadScene("Other"));
    auto* first = engine::GameObject::create("A")->addComponent<Singleton>();
    auto* second = engine::GameObject::create("B")->addComponent<Singleton>();
    EXPECT_EQ(first->started, 1);
    EXPECT_EQ(second->started, 0);
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(driver.logContains("has more then 1 instance active."));
    // Destroyed at once, so the master's place is free before the third component is added.
    engine::destroyImmediate(&first->gameObject());
    EXPECT_TRUE(driver.logContains("Clearing masterInstanceFound for: "));
    auto* third = engine::GameObject::create("C")->addComponent<Singleton>();
    EXPECT_EQ(third->started, 1);
    EXPECT_TRUE(third->isMaster());
    // Gives up the master's place again, as with the first, before another test uses this type.
    engine::destroyImmediate(&third->gameObject());
}

TEST_F(CommonHelpersTest, TransformHelpers) {
    ASSERT_TRUE(driver.loadScene("Other"));
    auto* a = engine::GameObject::create("A");
    auto* b = engine::GameObject::create("B");
    b->transform().setPosition({0, -2, 0});
    // B lies straight below A, a direction of -90 degrees, which the helpers report as 270.
    LookAt2D(a->transform(), b->transform());
    EXPECT_NEAR(get2DRotation(a->transform()), 270.0f, 1e-3f);
    EXPECT_NEAR(GetLookRotaion2D(a->transform(), engine::Vec3{0, -2, 0}), 270.0f, 1e-3f);
    setX(b->transform(), 5);
    EXPECT_EQ(b->transform().position(), (engine::Vec3{5, -2, 0}));
    b->transform().setParent(&a->transform());
    auto* c = engine::GameObject::create("C", &a->transform());
    // `ElementsAre` also checks the order: B was attached first, C created second.
    EXPECT_THAT(GetChildrenAsObjects(a->transform()), ::testing::ElementsAre(b, c));
    // Whichever call runs first adds the component; the other must find that same one.
    EXPECT_EQ(GetOrAddComponent<Singleton>(*c), GetOrAddComponent<Singleton>(*c));
}

} // namespace common_helpers_test
