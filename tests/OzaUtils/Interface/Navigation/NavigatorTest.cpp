/*
 * Checks how the Navigator singleton moves from one scene to another, through direct LoadLevel
 * calls and through start events sent over NavigationEventSystem. The fixture writes small scenes
 * that hold a NavigationListener, loads "Start" and lets a frame pass; a test then triggers a
 * change, runs the driver until isLoading() turns false and compares the active scene, the log and
 * the events heard. With a loading screen template the change spans several frames, without one it
 * is over when LoadLevel returns. The listener and the fading screen record into static lists
 * shared between tests, so the fixture empties them before it loads a scene.
 */
#include "FadingTestScreen.h"
#include "FrameworkSceneTest.h"
#include "NavigationListener.h"

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/CrashReporter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplate.h"

#include <gtest/gtest.h>

namespace OzaUtils::test {
namespace {

using Interface::Events::EventType;
using Interface::Events::NavigationEventParams;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using Interface::Navigation::Navigator;

// Scenes written from this text get a listener of their own, so the events heard can be counted by
// the name of the scene that heard them.
constexpr const char* LISTENER_SCENE = R"([{"name": "Listener", "components": [{"type": "NavigationListener"}]}])";

class NavigatorTest : public FrameworkSceneTest {
protected:
    // The component types are registered before a scene that names them is loaded, and the
    // recorders are emptied before Start's listener can add to them.
    NavigatorTest() {
        engine::ComponentRegistry::instance().add<FadingTestScreen>("FadingTestScreen");
        engine::ComponentRegistry::instance().add<NavigationListener>("NavigationListener");
        NavigationListener::heard().clear();
        FadingTestScreen::fadeDones().clear();
        FadingTestScreen::fadeInStarts() = 0;
        content.write("LoadingScreens/Test.template.json",
                      R"({"objects": [{"name": "LoadingScreen", "components": [{"type": "FadingTestScreen"}]}]})");
        // Includes the target scenes of the event cases below, so a wrong mapping ends in a wrong
        // active scene and not merely in a failed load.
        for (const char* scene : {"Start", "Intro", "VirtualRevista", "Interface", "Interface_Capitol",
                                  "DifficultySelector", "VideoPlayer", "cap1game1"})
            writeScene(scene, LISTENER_SCENE);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(driver.loadScene("Start"));
        // One frame lets the components of Start begin their work before a test dispatches
        // anything.
        driver.step();
    }

    // A failed ASSERT in here leaves this helper only; the calling test would run on without a
    // template.
    void useLoadingScreen() {
        auto loadingTemplate = engine::Resources::load<engine::SceneTemplate>("LoadingScreens/Test");
        ASSERT_TRUE(loadingTemplate);
        navigator().setLoadingScreenTemplate<FadingTestScreen>(loadingTemplate);
    }
    static Navigator& navigator() { return Navigator::getInstance(); }
    // Returns false if the change is still running after the given seconds. The tests wrap it in
    // ASSERT_TRUE, so a stuck load ends them there and does not produce misleading scene
    // comparisons.
    bool settle(double seconds = 5) {
        return driver.runUntil([] { return !Navigator::getInstance().isLoading(); }, seconds);
    }
    // The record made here is not handed back. Tests that compare the record's identity or its
    // later type build and dispatch their own.
    static void send(EventType type, NavigationTargetType target, const std::string& name) {
        NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(type, target, name));
    }
};

TEST_F(NavigatorTest, SecondLoadLevelIsRefusedAndChangesNothing) {
    useLoadingScreen();
    ASSERT_TRUE(navigator().LoadLevel("Intro"));
    // After three frames the change to Intro is still under way, which is the state the second
    // call has to meet.
    driver.step(3);
    ASSERT_NE(navigator().ShowLoadingScreenTillNextScene(false, true), nullptr);

    EXPECT_FALSE(navigator().LoadLevel("VirtualRevista"));

    EXPECT_EQ(logCount("Could not load level VirtualRevista, because level: Intro is already loading."), 1);
    EXPECT_EQ(navigator().sceneToLoad(), "Intro");
    // The field was set when the first load was accepted; a refused call must not overwrite it.
    EXPECT_EQ(navigator().previouseScene, "Start");
    EXPECT_NE(engine::GameObject::find(Navigator::FORCED_LOADING_SCREEN_NAME), nullptr)
        << "the refused call must not remove the forced loading screen";
    ASSERT_TRUE(settle());
    EXPECT_EQ(activeScene(), "Intro");
    // A second fade-in would mean that the refused call had started a loading screen of its own.
    EXPECT_EQ(FadingTestScreen::fadeInStarts(), 1);
}

// A forced screen lives until the next accepted LoadLevel. No frame passes between that call and
// the search for the object, so the removal has to happen inside LoadLevel.
TEST_F(NavigatorTest, NextLoadLevelRemovesTheForcedLoadingScreen) {
    useLoadingScreen();
    auto* forced = navigator().ShowLoadingScreenTillNextScene(true, true);
    ASSERT_NE(forced, nullptr);
    auto* screen = dynamic_cast<FadingTestScreen*>(forced);
    EXPECT_TRUE(screen->showedText);
    EXPECT_TRUE(screen->forcedVisible);
    EXPECT_EQ(navigator().ShowLoadingScreenTillNextScene(false, false), nullptr) << "one forced screen at a time";

    ASSERT_TRUE(navigator().LoadLevel("Intro"));
    EXPECT_EQ(engine::GameObject::find(Navigator::FORCED_LOADING_SCREEN_NAME), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(activeScene(), "Intro");
}

// One dispatched record and the scene it should lead to. The name goes into the record as its
// navigation target.
struct EventCase {
    const char* label;
    EventType type;
    NavigationTargetType target;
    const char* name;
    const char* expectedScene; // "Start": nothing is loaded
};

class NavigatorEventTest : public NavigatorTest, public ::testing::WithParamInterface<EventCase> {};

// Dispatches one record and checks isLoading() straight afterwards, without a step, so the load
// has to begin inside the dispatch. The two extra frames after settling leave time for late events
// before the counts are compared.
TEST_P(NavigatorEventTest, EventRecordsMapToScenes) {
    const EventCase& c = GetParam();
    useLoadingScreen();
    // Kept in a shared pointer, because the test later checks that the navigator holds this very
    // object and that its type was changed in place from START to COMPLETE.
    auto record = std::make_shared<NavigationEventParams>(c.type, c.target, c.name);
    NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(record);
    const bool loads = std::string(c.expectedScene) != "Start";
    EXPECT_EQ(navigator().isLoading(), loads);
    ASSERT_TRUE(settle());
    driver.step(2);
    EXPECT_EQ(activeScene(), c.expectedScene);
    if (loads) {
        EXPECT_EQ(navigator().currentNavParam, record);
        EXPECT_EQ(record->type, EventType::COMPLETE);
        EXPECT_EQ(NavigationListener::count(c.expectedScene, EventType::COMPLETE), 1);
    } else {
        // Holds for the record that arrives with type COMPLETE as well: it must not reach Start's
        // listener as the end of a change.
        EXPECT_EQ(NavigationListener::count("Start", EventType::COMPLETE), 0);
    }
}

// GAME loads the scene named by the target, while CAPITOL, GAME_DIFICULTY and MOVIE lead to a
// fixed scene with a different name. The last two load nothing: MAIN is ignored although a scene
// "Intro" exists, and so is a record that is already COMPLETE. The labels become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, NavigatorEventTest,
    ::testing::Values(EventCase{"Capitol", EventType::START, NavigationTargetType::CAPITOL, "", "Interface_Capitol"},
                      EventCase{"Game", EventType::START, NavigationTargetType::GAME, "cap1game1", "cap1game1"},
                      EventCase{"GameDificulty", EventType::START, NavigationTargetType::GAME_DIFICULTY, "cap1game1",
                                "DifficultySelector"},
                      EventCase{"Movie", EventType::START, NavigationTargetType::MOVIE, "intro", "VideoPlayer"},
                      EventCase{"Main", EventType::START, NavigationTargetType::MAIN, "Intro", "Start"},
                      EventCase{"Complete", EventType::COMPLETE, NavigationTargetType::GAME, "cap1game1", "Start"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NavigatorTest, OldSceneSubscribersHearNothingAfterTheChange) {
    useLoadingScreen();
    send(EventType::START, NavigationTargetType::GAME, "Intro");
    ASSERT_TRUE(settle());
    driver.step(2);
    ASSERT_EQ(activeScene(), "Intro");
    // Start's listener heard the start of its own change and nothing after it.
    EXPECT_EQ(NavigationListener::count("Start", EventType::START), 1);
    // The completion belongs to the new scene; Start's listener is gone by then.
    EXPECT_EQ(NavigationListener::count("Start", EventType::COMPLETE), 0);
    EXPECT_EQ(NavigationListener::count("Intro", EventType::COMPLETE), 1);

    send(EventType::START, NavigationTargetType::GAME, "VirtualRevista");
    ASSERT_TRUE(settle());
    driver.step(2);
    ASSERT_EQ(activeScene(), "VirtualRevista");
    EXPECT_EQ(NavigationListener::count("Start", EventType::START), 1);
    EXPECT_EQ(NavigationListener::count("Intro", EventType::START), 1);
    EXPECT_EQ(NavigationListener::count("Intro", EventType::COMPLETE), 1);
    EXPECT_EQ(NavigationListener::count("VirtualRevista", EventType::COMPLETE), 1);
    // The four are Start's START, Intro's COMPLETE, Intro's START and VirtualRevista's COMPLETE. A
    // larger number would mean that a listener of an old scene was still subscribed.
    EXPECT_EQ(NavigationListener::heard().size(), 4u);
}

// With no event behind the load, completion still needs a record to report, so the navigator
// supplies one with target MAIN and an empty name.
TEST_F(NavigatorTest, DirectLoadCompletesWithAFreshMainRecord) {
    useLoadingScreen();
    ASSERT_TRUE(navigator().LoadLevel("Intro"));
    ASSERT_TRUE(settle());
    ASSERT_NE(navigator().currentNavParam, nullptr);
    EXPECT_EQ(navigator().currentNavParam->type, EventType::COMPLETE);
    EXPECT_EQ(navigator().currentNavParam->targetType, NavigationTargetType::MAIN);
    EXPECT_EQ(navigator().currentNavParam->navigationTarget, "");
    // The crash report metadata follows the loaded scene under this key.
    EXPECT_EQ(engine::CrashReporter::userMetadata("LOADED_SCENE"), "Intro");
}

// A direct load does not replace the record of an earlier event. The record built for Intro is
// still the current one after VirtualRevista has been loaded.
TEST_F(NavigatorTest, DirectLoadAfterAnEventCompletesWithThatRecord) {
    useLoadingScreen();
    auto record = std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::GAME, "Intro");
    NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(record);
    ASSERT_TRUE(settle());
    driver.step();
    ASSERT_TRUE(navigator().LoadLevel("VirtualRevista"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(navigator().currentNavParam, record);
    EXPECT_EQ(record->type, EventType::COMPLETE);
}

// No settle() here: the active scene is compared right after LoadLevel returns, with no frame in
// between.
TEST_F(NavigatorTest, WithoutTemplateTheSceneLoadsAtOnceAndCompletes) {
    ASSERT_TRUE(navigator().LoadLevel("Intro"));
    EXPECT_EQ(activeScene(), "Intro");
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_TRUE(driver.logContains("without a loading screen"));
    driver.step(2);
    // The new scene's listener subscribed when it started and still heard the end of the change.
    EXPECT_EQ(NavigationListener::count("Intro", EventType::COMPLETE), 1);
    EXPECT_EQ(navigator().currentNavParam->type, EventType::COMPLETE);
}

TEST_F(NavigatorTest, GoingBackToThePreviousSceneByItsFieldLoadsThatScene) {
    ASSERT_TRUE(navigator().LoadLevel("Intro"));
    driver.step(2);
    ASSERT_EQ(navigator().previouseScene, "Start");
    // The argument is the very field that LoadLevel overwrites with the scene being left. Start
    // has to load although the field reads "Intro" afterwards, so the requested name must outlive
    // that assignment.
    ASSERT_TRUE(navigator().LoadLevel(navigator().previouseScene));
    EXPECT_EQ(activeScene(), "Start");
    EXPECT_EQ(navigator().previouseScene, "Intro");
}

TEST_F(NavigatorTest, UnknownSceneIsNotReportedAsStarted) {
    EXPECT_FALSE(navigator().LoadLevel("NoSuchScene"));
    EXPECT_EQ(activeScene(), "Start");
    // A failed load must not leave the navigator busy, since it would then refuse later calls.
    EXPECT_FALSE(navigator().isLoading());
}

// Unlike LoadLevel, this call has no direct way to load a scene and throws when no template is
// set.
TEST_F(NavigatorTest, LoadScemeDelayedNeedsATemplate) {
    EXPECT_THROW(navigator().LoadScemeDelayed("Intro"), std::logic_error);
    useLoadingScreen();
    EXPECT_NE(navigator().LoadScemeDelayed("Intro"), nullptr);
    EXPECT_EQ(navigator().sceneToLoad(), "Intro");
}

// The template loads but has no object with a FadingTestScreen. That costs a warning and a null
// result, while LoadLevel falls back to loading at once, as it does without a template.
TEST_F(NavigatorTest, TemplateWithoutLoadingScreenWarnsAndLoadsDirectly) {
    content.write("LoadingScreens/Empty.template.json", R"({"objects": [{"name": "Nothing"}]})");
    navigator().setLoadingScreenTemplate<FadingTestScreen>(engine::Resources::load<engine::SceneTemplate>("LoadingScreens/Empty"));
    EXPECT_EQ(navigator().ShowLoadingScreenTillNextScene(false, false), nullptr);
    EXPECT_EQ(logCount("Could not create loading screen!"), 1);
    EXPECT_TRUE(navigator().LoadLevel("Intro"));
    EXPECT_EQ(activeScene(), "Intro");
}

} // namespace
} // namespace OzaUtils::test
