/*
 * Runs short text scripts through engine::SceneDriver and checks the verdict, the exact failure
 * message and the input events that come out. Each test starts in scene First, whose Announcer
 * logs a line at once and asks for scene Second after half a second, so scripts have a log line
 * and a scene change to wait for. Failing scripts are a table of script and message pairs. Input
 * commands are checked with a system that writes down what it is fed, and which is added in that
 * one test only.
 */
#include "support/Probe.h"
#include "support/TempContent.h"

#include "engine/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/ScriptDevices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class Announcer : public engine::Component {
public:
    void Start() override { engine::Log::info("announcer started in " + engine::Runtime::current().activeSceneName()); }
    void Update() override {
        // The load is asynchronous, so Update can run again before the scene changes; _moved keeps
        // the request to a single one.
        if (engine::Time::time() >= 0.5 && !_moved) {
            _moved = true;
            engine::Runtime::current().scenes().loadSceneAsync("Second");
        }
    }

private:
    bool _moved = false;
};

// Records what the driver feeds, frame by frame.
class RecordingInput : public engine::System, public engine::ScriptInput {
public:
    std::vector<std::string> events;
    void pointer(PointerAction action, engine::Vec2 p) override {
        // Indexed by the value of PointerAction, so the order must follow that enum.
        const char* names[] = {"press", "move", "release"};
        // Coordinates are cut to whole numbers, and the frame number shows how far apart the
        // driver sends the actions.
        events.push_back(std::string(names[static_cast<int>(action)]) + " " + std::to_string(static_cast<int>(p.x)) +
                         "," + std::to_string(static_cast<int>(p.y)) + " @" + std::to_string(engine::Time::frameCount()));
    }
    // A click by name lands on the object's world position: Button at [3, -2] gives "3,-2".
    engine::Vec2 clickPointOf(const engine::GameObject& go) override { return go.transform().position().xy(); }
    bool key(std::string_view name) override {
        events.push_back("key " + std::string(name));
        // Refusing one name lets a test reach the driver's unknown key message.
        return name != "NoSuchKey";
    }
    void text(std::string_view utf8) override { events.push_back("text " + std::string(utf8)); }
};

class ScriptTest : public ::testing::Test {
protected:
    // Types are registered and both scene files written before loadScene, which needs them.
    // EXPECT_TRUE is used because the ASSERT macros return from the function and do not compile in
    // a constructor.
    ScriptTest() {
        engine::registerEngineTypes();
        engine::ComponentRegistry::instance().add<Announcer>("Announcer");
        content.write("Scenes/First.scene.json",
                      R"({"objects": [{"name": "Host", "components": [{"type": "Announcer"}]},
                                      {"name": "Button", "position": [3, -2]}]})");
        content.write("Scenes/Second.scene.json", R"({"objects": [{"name": "Arrived"}]})");
        EXPECT_TRUE(driver.loadScene("First"));
    }
    // Declared before the driver, so the content root is set when the driver is built, and the
    // files go away after the driver is destroyed.
    test::TempContent content;
    engine::SceneDriver driver;
};

// The scene change is requested at 0.5 s, well inside the 2 s that wait-scene allows. The last
// line names a scene that does not exist: the script passes only because quit ends it before that
// line.
TEST_F(ScriptTest, PassingJourney) {
    auto result = driver.runScriptText(R"(# a whole journey
        expect-scene First
        expect-active Host
        wait 0.1
        expect-log announcer started in First
        wait-scene Second 2
        expect-active Arrived
        expect-no-log Exception
        quit
        expect-scene NeverChecked
    )");
    EXPECT_TRUE(result.passed) << result.message;
}

struct FailingScript {
    const char* name;
    const char* script;
    const char* message;
};

class ScriptFailureTest : public ScriptTest, public ::testing::WithParamInterface<FailingScript> {};

TEST_P(ScriptFailureTest, ReportsTheLineAndWhatWasFound) {
    auto result = driver.runScriptText(GetParam().script);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, GetParam().message);
}

// The last argument names each case after its name field. GoogleTest accepts only letters, digits
// and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Failures, ScriptFailureTest,
    ::testing::Values(
        FailingScript{"WrongScene", "wait 0.1\n\n# comment\nexpect-scene Second\n",
                      "script line 4: expected scene 'Second', found 'First'"},
        FailingScript{"SceneTimeout", "wait-scene Elsewhere 0.2\n",
                      "script line 1: expected scene 'Elsewhere' within 0.2 s, found 'First'"},
        FailingScript{"MissingLog", "expect-scene First\nexpect-log no such line\n",
                      "script line 2: expected a log line containing 'no such line', found none"},
        FailingScript{"UnwantedLog", "wait 0.1\nexpect-no-log announcer started\n",
                      "script line 2: expected no log line containing 'announcer started', found 'announcer started in First'"},
        FailingScript{"InactiveObject", "expect-active Nobody Here\n",
                      "script line 1: expected an active object 'Nobody Here', found none"},
        FailingScript{"UnknownCommand", "wait 1\njump 3\n", "script line 2: unknown command 'jump'"},
        FailingScript{"BadNumber", "wait soon\n", "script line 1: expected a number of seconds, found 'soon'"},
        FailingScript{"Arity", "click-at 1\n", "script line 1: wrong number of arguments for 'click-at'"},
        FailingScript{"NoInputLayer", "click Button\n",
                      "script line 1: 'click' needs the input layer, which is not running"},
        FailingScript{"NoRenderer", "screenshot out.png\n",
                      "script line 1: 'screenshot' needs the rendering layer, which is not running"}),
    [](const auto& info) { return std::string(info.param.name); });

// A click is a press in one frame and a release in the next, so two clicks fill frames 0 to 3 and
// the three single pointer commands frames 4 to 6. Key and text events are recorded without a
// frame.
TEST_F(ScriptTest, InputCommandsReachTheInputLayerOneFrameApart) {
    auto input = std::make_shared<RecordingInput>();
    driver.runtime().addSystem(input);
    auto result = driver.runScriptText("click Button\nclick-at 1 2\npress 4 5\nmove 6 7\nrelease 6 7\nkey Return\ntype șarpe\n");
    ASSERT_TRUE(result.passed) << result.message;
    EXPECT_THAT(input->events, ElementsAre("press 3,-2 @0", "release 3,-2 @1", "press 1,2 @2", "release 1,2 @3",
                                           "press 4,5 @4", "move 6,7 @5", "release 6,7 @6", "key Return", "text șarpe"));
    // A new script counts its lines from 1 again.
    auto unknown = driver.runScriptText("key NoSuchKey\n");
    EXPECT_EQ(unknown.message, "script line 1: unknown key 'NoSuchKey'");
}

} // namespace
