/*
 * Measures how long a loading screen stays up after a new scene has become active, and how
 * SceneInitMonitor lengthens that time. The fixture notes the time of each scene load, and the
 * fading screen records when its fades end; the difference is compared with the delay or time-out
 * written into the scene's monitor. Other tests drive the monitor's wait routine directly, without
 * a scene change by the Navigator, or check how wrong settings and a second monitor are handled.
 * Time comes from the driver's frames, so the upper bounds leave room for a few of them.
 */
#include "FadingTestScreen.h"
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplate.h"

#include <gtest/gtest.h>

namespace OzaUtils::test {
namespace {

using Interface::Navigation::Navigator;
using Interface::Navigation::SceneInitMonitor;

class SceneInitMonitorTest : public FrameworkSceneTest {
protected:
    SceneInitMonitorTest() {
        engine::ComponentRegistry::instance().add<FadingTestScreen>("FadingTestScreen");
        FadingTestScreen::fadeDones().clear();
        content.write("LoadingScreens/Test.template.json",
                      R"({"objects": [{"name": "LoadingScreen", "components": [{"type": "FadingTestScreen"}]}]})");
        writeScene("Start");
        writeScene("Plain");
        EXPECT_TRUE(driver.loadScene("Start"));
        // Subscribed after Start has loaded, so the first time noted is that of the scene the test
        // itself loads.
        driver.runtime().scenes().sceneLoaded.subscribe([this](const std::string&) { loadedAt = engine::Time::time(); });
        Navigator::getInstance().setLoadingScreenTemplate<FadingTestScreen>(
            engine::Resources::load<engine::SceneTemplate>("LoadingScreens/Test"));
    }

    // The fields must be a complete JSON object, such as {"FixedDelay": 2}, because the text is
    // pasted into the component's description as it stands.
    void writeMonitorScene(const std::string& name, const std::string& fields) {
        writeScene(name, R"([{"name": "Monitor", "components": [{"type": "SceneInitMonitor", "fields": )" + fields + "}]}]");
    }
    // Seconds from the new scene becoming active to the end of the loading screen's fade-out.
    double heldAfterLoad(const std::string& scene, double limit) {
        EXPECT_TRUE(Navigator::getInstance().LoadLevel(scene));
        EXPECT_TRUE(driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, limit));
        EXPECT_EQ(activeScene(), scene);
        EXPECT_FALSE(FadingTestScreen::fadeDones().empty());
        // The last fade to end is the fade-out. For a scene active at 1.0 s with a delay of 2 s,
        // the fade-out ends at about 3.5 s and the result is about 2.5.
        return FadingTestScreen::fadeDones().back().first - loadedAt;
    }

    // Stays at -1 until a scene load has been noted.
    double loadedAt = -1;
};

// The bounds below count on a fade-out of FadingTestScreen lasting this many seconds.
constexpr double FADE = 0.5;
constexpr double FRAMES = 0.1; // a few frames of end-of-frame and next-frame waits

TEST_F(SceneInitMonitorTest, SceneWithoutMonitorFadesOutAtOnce) {
    const double held = heldAfterLoad("Plain", 5);
    EXPECT_GE(held, FADE);
    EXPECT_LT(held, FADE + FRAMES);
}

// The fade-out starts after the delay, so the two add up: the result must lie from 2.5 up to, but
// not including, 2.6 seconds.
TEST_F(SceneInitMonitorTest, FixedDelayHoldsTheLoadingScreen) {
    writeMonitorScene("Delayed", R"({"FixedDelay": 2})");
    const double held = heldAfterLoad("Delayed", 10);
    EXPECT_GE(held, 2 + FADE);
    EXPECT_LT(held, 2 + FADE + FRAMES);
}

TEST_F(SceneInitMonitorTest, TimeoutEndsTheWaitOnceWithTimedOut) {
    writeMonitorScene("Stuck", R"({"Timeout": 10})");
    int timedOut = 0;
    // The monitor comes into being with its scene, so the test can subscribe to it no earlier than
    // in this callback. Subscribing after heldAfterLoad would be too late, as the time-out has
    // passed by then.
    driver.runtime().scenes().sceneLoaded.subscribe([&](const std::string&) {
        SceneInitMonitor::Instance()->TimedOut.subscribe([&] { ++timedOut; });
    });
    const double held = heldAfterLoad("Stuck", 20);
    EXPECT_GE(held, 10 + FADE);
    EXPECT_LT(held, 10 + FADE + FRAMES);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(logCount("SceneInit timed out!"), 1);
    EXPECT_EQ(logCount("Waiting for scene to initialize (Monitor)"), 1);
}

TEST_F(SceneInitMonitorTest, ArgumentTimeoutOverridesTheMonitorsOwn) {
    writeMonitorScene("Stuck", R"({"Timeout": 10})");
    ASSERT_TRUE(driver.loadScene("Stuck"));
    auto* monitor = SceneInitMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    int timedOut = 0;
    monitor->TimedOut.subscribe([&] { ++timedOut; });
    const double start = engine::Time::unscaledTime();
    auto wait = monitor->startRoutine(monitor->WaitForInitDone(5));
    // Checked before any frame is stepped: the choice between the two time-outs is made when the
    // wait starts.
    EXPECT_EQ(logCount("Arg timeout 5 overrides pre filled Timeout 10"), 1);
    // The limit of 8 lies between the two time-outs, so a wait that used the monitor's own 10
    // seconds would fail here.
    ASSERT_TRUE(driver.runUntil([&] { return wait.isDone(); }, 8));
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 5, FRAMES);
    EXPECT_EQ(timedOut, 1);
}

TEST_F(SceneInitMonitorTest, InitDoneEndsTheWait) {
    writeMonitorScene("Manual", R"({})");
    ASSERT_TRUE(driver.loadScene("Manual"));
    auto* monitor = SceneInitMonitor::Instance();
    // A time-out of 0, with none set in the scene either, means waiting until InitDone() is
    // called.
    auto wait = monitor->startRoutine(monitor->WaitForInitDone(0));
    driver.runFor(3);
    EXPECT_FALSE(wait.isDone()) << "no time-out: waits for ever";
    monitor->InitDone();
    // The waiting routine notices the call when it next runs, so it gets two frames.
    driver.step(2);
    EXPECT_TRUE(wait.isDone());
    EXPECT_EQ(logCount("SceneInit timed out!"), 0);
}

TEST_F(SceneInitMonitorTest, NegativeTimesAreMisuse) {
    writeMonitorScene("Manual", R"({})");
    ASSERT_TRUE(driver.loadScene("Manual"));
    auto* monitor = SceneInitMonitor::Instance();
    EXPECT_THROW(monitor->SetTimeout(-1), std::invalid_argument);
    // The exception comes from the call itself, before the routine is handed to startRoutine, so a
    // caller can catch it on the spot.
    EXPECT_THROW(monitor->WaitForInitDone(-1), std::invalid_argument);
    monitor->SetTimeout(3);
    EXPECT_EQ(monitor->Timeout, 3);
}

// A monitor's faulty fields, the message they must cause and whether Instance() still finds the
// monitor.
struct BadMonitor {
    const char* label;
    const char* fields;
    const char* error;
    bool registered; // the mutually exclusive pair is found after registering
};

class BadMonitorTest : public SceneInitMonitorTest, public ::testing::WithParamInterface<BadMonitor> {};

// Bad settings do not make the scene load fail; they show in the log and, for negative times, in
// the missing instance.
TEST_P(BadMonitorTest, IsReportedAndNotRegistered) {
    writeMonitorScene("Bad", GetParam().fields);
    ASSERT_TRUE(driver.loadScene("Bad"));
    EXPECT_TRUE(driver.logContains(GetParam().error));
    EXPECT_EQ(SceneInitMonitor::Instance() != nullptr, GetParam().registered);
}

// A negative FixedDelay is reported with the same text as a negative Timeout.
INSTANTIATE_TEST_SUITE_P(Monitors, BadMonitorTest,
                         ::testing::Values(BadMonitor{"NegativeDelay", R"({"FixedDelay": -1})", "Timeout must be positive!", false},
                                           BadMonitor{"NegativeTimeout", R"({"Timeout": -2})", "Timeout must be positive!", false},
                                           BadMonitor{"Both", R"({"FixedDelay": 1, "Timeout": 2})",
                                                      "FixedDelay and Timeout are mutually exclusive.", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The newer monitor takes over Instance() with one warning. Destroying the older one must then
// leave the pointer alone, and destroying the current one must clear it. destroyImmediate takes
// effect without a frame, so each result can be compared on the next line.
TEST_F(SceneInitMonitorTest, DestroyingAnOlderMonitorKeepsTheNewerOne) {
    auto* older = engine::GameObject::create("Older")->addComponent<SceneInitMonitor>();
    auto* newer = engine::GameObject::create("Newer")->addComponent<SceneInitMonitor>();
    EXPECT_EQ(logCount("Multiple SceneInitMonitor instances detected! Overriding old instance!"), 1);
    EXPECT_EQ(SceneInitMonitor::Instance(), newer);
    engine::destroyImmediate(&older->gameObject());
    EXPECT_EQ(SceneInitMonitor::Instance(), newer);
    engine::destroyImmediate(&newer->gameObject());
    EXPECT_EQ(SceneInitMonitor::Instance(), nullptr);
}

} // namespace
} // namespace OzaUtils::test
