/*
 * Drives scripted pointer input through real scenes and checks which object receives which mouse
 * event, and in which frame. load() writes a scene of overlapping or separate buttons, subscribes
 * to their receivers and runs one frame; script() then plays the input, and record() turns each
 * event into a line such as "6 A CLICK". Frame numbers count from the end of load() and run on
 * across scripts, even when a test clears events. DoubleClickTest steps the frames by hand
 * instead, to place the releases at exact times.
 */
#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Events/SpriteMouseEvent.h"
#include "OzaUtils/FrameworkTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace mouse_test {

using namespace OzaUtils::Events;
using ::testing::ElementsAre;
using Json = nlohmann::json;

constexpr double STEP = 1.0 / 64.0;  // exact in binary, so 32 frames are exactly 0.5 s

const char* typeName(MouseEventType type) {
    // Indexed by the enum's value, so the order must match MouseEventType, and a new type needs
    // its name here.
    static const char* names[] = {"CLICK", "DOUBLE_CLICK", "OVER", "ENTER", "DOWN", "PRESSED", "UP", "EXIT"};
    return names[static_cast<int>(type)];
}

// A 2 x 2 button at x, with a sprite renderer on a layer and an order, and optionally a mouse-event component.
Json button(const std::string& name, float x, const std::string& layer, int order, bool interactive = true,
            const char* eventType = "SpriteMouseEvent") {
    // A button at 0 spans -1 to 1 and one at 3 spans 2 to 4, so these two do not overlap, while
    // buttons at the same x cover each other fully.
    Json components = Json::array();
    components.push_back({{"type", "SpriteRenderer"}, {"fields", {{"sortingLayerName", layer}, {"sortingOrder", order}}}});
    components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}});
    // Without a receiver the object still has its sprite and collider, which makes it a plain
    // cover.
    if (interactive) components.push_back({{"type", eventType}});
    return {{"name", name}, {"position", {x, 0}}, {"components", components}};
}

class MouseEventProccessorTest : public ::testing::Test {
protected:
    MouseEventProccessorTest() : driver({{}, STEP, 1}) {
        engine::registerEngineTypes();
        OzaUtils::registerFrameworkTypes();
        // The layer list is global, so the destructor sets it back to the default layer alone.
        engine::SortingLayers::set({"Default", "Layer2", "Layer10", "Top"});
        engine::installRenderAndInput();
    }
    ~MouseEventProccessorTest() override { engine::SortingLayers::set({"Default"}); }

    // Subscribing comes before the first step, so no event can slip by. Components added later by
    // a test are not covered and need a subscription of their own.
    void load(const std::vector<Json>& objects) {
        Json document = Json::object();
        document["objects"] = Json::array();
        document["objects"].push_back(
            {{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}});
        for (const auto& o : objects) document["objects"].push_back(o);
        content.write("Scenes/Buttons.scene.json", document.dump());
        ASSERT_TRUE(driver.loadScene("Buttons"));
        // The two receiver types pass different arguments, a renderer or a game object, but both
        // end up recorded under the object's name.
        for (auto* sprite : components<SpriteMouseEvent>())
            sprite->MouseEvent.subscribe([this, sprite](engine::SpriteRenderer& target, MouseEventType type) {
                EXPECT_EQ(&target.gameObject(), &sprite->gameObject());
                record(target.gameObject().name(), type);
            });
        for (auto* system : components<MouseEventSystem>())
            system->MouseEvent.subscribe(
                [this](engine::GameObject& target, MouseEventType type) { record(target.name(), type); });
        driver.step();
        // Taken after the step above, so the first frame of a script is number 1.
        start = engine::Time::frameCount();
    }
    template <class T>
    std::vector<T*> components() {
        std::vector<T*> found;
        for (auto* root : driver.runtime().rootObjects())
            for (auto* c : root->getComponentsInChildren<T>(true)) found.push_back(c);
        return found;
    }
    void record(const std::string& name, MouseEventType type) {
        events.push_back(std::to_string(engine::Time::frameCount() - start) + " " + name + " " + typeName(type));
    }
    void script(const std::string& text) {
        auto result = driver.runScriptText(text);
        ASSERT_TRUE(result.passed) << result.message;
    }
    // Looked up at each call because loading a scene brings a new processor; a reference kept
    // across load() would go stale.
    MouseEventProccessor& processor() { return *MouseEventProccessor::current(); }

    // Declared before the driver, so the scene files are there before it is built and until after
    // it is gone.
    test::TempContent content;
    engine::SceneDriver driver;
    std::vector<std::string> events;
    long start = 0;
};

TEST_F(MouseEventProccessorTest, ATapSendsDownThenUpAndClick) {
    load({button("A", 0, "Layer2", 0)});
    // The press takes frame 1. The wait of 0.05 s is 3.2 steps, rounded up to the four frames 2 to
    // 5, so the release falls in frame 6.
    script("press 0 0\nwait 0.05\nrelease 0 0\nwait 0.05");
    EXPECT_THAT(events, ElementsAre("1 A DOWN", "6 A UP", "6 A CLICK"));
}

TEST_F(MouseEventProccessorTest, HoldingSendsPressedEnterAndOverWhenMoveEventsAreOn) {
    load({button("A", 0, "Layer2", 0)});
    processor().captureMouseMouveEvents = true;
    script("press 0 0\nwait 0.03\nrelease 0 0");
    // ENTER comes in the first frame over the button and OVER from the next one on. While the
    // button is held, PRESSED precedes OVER; in the release frame UP and CLICK do.
    EXPECT_THAT(events, ElementsAre("1 A DOWN", "1 A ENTER", "2 A PRESSED", "2 A OVER", "3 A PRESSED", "3 A OVER",
                                    "4 A UP", "4 A CLICK", "4 A OVER"));
}

TEST_F(MouseEventProccessorTest, HoverEntersAndExitsWithTheMouseAlone) {
    load({button("A", 0, "Layer2", 0), button("B", 3, "Layer2", 0)});
    processor().captureMouseMouveEvents = true;
    script("move 0 0\nmove 3 0\nmove 8 0\nwait 0.02");
    // When the pointer goes straight from A to B, the old object's EXIT comes before the new one's
    // ENTER in the same frame.
    EXPECT_THAT(events, ElementsAre("1 A ENTER", "2 A EXIT", "2 B ENTER", "3 B EXIT"));

    events.clear();
    processor().captureMouseMouveEvents = false;
    script("move 0 0\nmove 3 0");
    EXPECT_TRUE(events.empty());
}

TEST_F(MouseEventProccessorTest, WithoutAMouseOnlyTouchFramesAreEvaluated) {
    load({button("A", 0, "Layer2", 0)});
    processor().captureMouseMouveEvents = true;
    processor().deviceHasMouse = false;
    script("move 0 0\nwait 0.05");
    EXPECT_TRUE(events.empty());
    script("press 0 0\nrelease 0 0");
    // The ignored move and wait used up five frames, so the press falls in frame 6. ENTER appears
    // only now, which shows that the earlier move left no trace.
    EXPECT_THAT(events, ElementsAre("6 A DOWN", "6 A ENTER", "7 A UP", "7 A CLICK", "7 A OVER"));
}

TEST_F(MouseEventProccessorTest, APlainSpriteOnTopDoesNotHideTheButton) {
    // The cover has both the higher layer and the higher order, yet only objects with a receiver
    // compete for the pointer.
    load({button("Button", 0, "Layer2", 0), button("Cover", 0, "Layer10", 99, false)});
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("1 Button DOWN", "2 Button UP", "2 Button CLICK"));
}

TEST_F(MouseEventProccessorTest, LayerNumbersThenOrderDecideTheTopmost) {
    // The orders run against the layers, so the layer must be compared first. The names are
    // compared by number: as text, Layer10 would sort before Layer2. Default has no digits but
    // still ranks below the numbered layers.
    load({button("OnDefault", 0, "Default", 50), button("OnLayer2", 0, "Layer2", 40), button("OnLayer10", 0, "Layer10", 0)});
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("1 OnLayer10 DOWN", "2 OnLayer10 UP", "2 OnLayer10 CLICK"));
    events.clear();
    engine::destroyImmediate(driver.runtime().find("OnLayer10"));
    // A click takes two frames, press and release, so this second one starts at frame 3.
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("3 OnLayer2 DOWN", "4 OnLayer2 UP", "4 OnLayer2 CLICK"));
}

// The processor remembers what each collider's object offers; these change it between clicks.
TEST_F(MouseEventProccessorTest, MouseEventComponentsAddedOrDestroyedLaterCountAtTheNextClick) {
    load({button("Button", 0, "Layer2", 0), button("Cover", 0, "Layer10", 0, false)});
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("1 Button DOWN", "2 Button UP", "2 Button CLICK"));

    events.clear();
    engine::GameObject* cover = driver.runtime().find("Cover");
    auto* coverEvents = cover->addComponent<SpriteMouseEvent>();
    coverEvents->MouseEvent.subscribe([this](engine::SpriteRenderer& t, MouseEventType type) { record(t.gameObject().name(), type); });
    // The processor has already seen this collider without a receiver, so what it remembers must
    // be renewed when the component is added.
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("3 Cover DOWN", "4 Cover UP", "4 Cover CLICK"));

    // A second receiver on the same object gets the events too, after the first.
    events.clear();
    cover->addComponent<MouseEventSystem>()->MouseEvent.subscribe(
        [this](engine::GameObject& t, MouseEventType type) { record(t.name() + "/system", type); });
    script("click-at 0 0");
    // Each event goes to both receivers before the next type is sent: UP and UP, then CLICK and
    // CLICK.
    EXPECT_THAT(events, ElementsAre("5 Cover DOWN", "5 Cover/system DOWN", "6 Cover UP", "6 Cover/system UP",
                                    "6 Cover CLICK", "6 Cover/system CLICK"));

    events.clear();
    engine::destroyImmediate(coverEvents);
    engine::destroyImmediate(cover->getComponent<MouseEventSystem>());
    // With both receivers gone the cover lets clicks through again, as at the start.
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("7 Button DOWN", "8 Button UP", "8 Button CLICK"));
}

TEST_F(MouseEventProccessorTest, RenderersAddedDestroyedOrMovedToAnotherLayerCountAtTheNextClick) {
    // High uses MouseEventSystem because it reports a game object, where SpriteMouseEvent reports
    // a renderer, and this test takes the renderer away.
    load({button("Low", 0, "Layer2", 0), button("High", 0, "Layer10", 0, true, "MouseEventSystem")});
    engine::GameObject* high = driver.runtime().find("High");
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("1 High DOWN", "2 High UP", "2 High CLICK"));

    // Without a renderer it is ranked below every drawn button.
    events.clear();
    engine::destroyImmediate(high->getComponent<engine::SpriteRenderer>());
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("3 Low DOWN", "4 Low UP", "4 Low CLICK"));

    events.clear();
    auto* renderer = high->addComponent<engine::SpriteRenderer>();
    renderer->setSortingLayerName("Layer10");
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("5 High DOWN", "6 High UP", "6 High CLICK"));

    events.clear();
    // No component is added or destroyed here, so a remembered rank must also follow a change of
    // layer on a living renderer.
    renderer->setSortingLayerName("Default");
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("7 Low DOWN", "8 Low UP", "8 Low CLICK"));
}

TEST_F(MouseEventProccessorTest, TheHigherOrderInTheSameLayerWins) {
    // The winner stands between the two others in the scene, so neither the first nor the last
    // object could win by its place alone.
    load({button("Low", 0, "Layer2", 1), button("High", 0, "Layer2", 2), button("Mid", 0, "Layer2", 0)});
    script("click-at 0 0");
    EXPECT_THAT(events, ElementsAre("1 High DOWN", "2 High UP", "2 High CLICK"));
}

TEST_F(MouseEventProccessorTest, AWronglyNamedLayerAbandonsOnlyThatFrame) {
    // Good and Bad overlap, so their layers must be compared, and Top has no number to compare.
    // Alone stands apart at 5.
    load({button("Good", 0, "Layer2", 0), button("Bad", 0, "Top", 0), button("Alone", 5, "Top", 0)});
    driver.clearLog();
    script("click-at 0 0");
    // Both frames of the click are abandoned: even Good, whose layer is named properly, gets
    // nothing.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(driver.logContains("Wrong sortingLayerName format: Top"));
    // A single interactive object needs no comparison, whatever its layer is called.
    script("click-at 5 0");
    EXPECT_THAT(events, ElementsAre("3 Alone DOWN", "4 Alone UP", "4 Alone CLICK"));
}

TEST_F(MouseEventProccessorTest, LayerNumbersComeFromTheFirstRunOfDigits) {
    // Despite the method's name, the digits need not stand at the end: UI12top gives 12, and a1b2
    // gives 1, not 2.
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("Layer3"), 3);
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("UI12top"), 12);
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("a1b2"), 1);
    try {
        MouseEventProccessor::getIntFromEnd("Top");
        // Reached only if nothing was thrown; without it a missing exception would pass.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Wrong sortingLayerName format: Top");
    }
}

TEST_F(MouseEventProccessorTest, CaptureEventsOffStopsEvaluationAndDelivery) {
    load({button("A", 0, "Layer2", 0, true, "MouseEventSystem")});
    components<MouseEventSystem>()[0]->hasDoubleClick = true;
    processor().setCaptureEvents(false);
    EXPECT_TRUE(driver.logContains("Setting captureEvents to: False"));
    script("click-at 0 0");
    // Calls the receiver directly, past the processor, to show that the receiver itself also heeds
    // the switch.
    components<MouseEventSystem>()[0]->dispatchMouse(MouseEventType::CLICK);
    EXPECT_TRUE(events.empty());
    processor().setCaptureEvents(true);
    // Two clicks were ignored only a few frames ago, well within half a second. Had either been
    // remembered, this one would arrive as DOUBLE_CLICK.
    script("click-at 0 0");
    // No double-click state was left behind by the ignored clicks.
    EXPECT_THAT(events, ElementsAre("3 A DOWN", "4 A UP", "4 A CLICK"));
}

TEST_F(MouseEventProccessorTest, AFilterDecidesWhoGetsEvents) {
    load({button("A", 0, "Layer2", 0)});
    driver.clearLog();
    // The filter refuses every receiver it is asked about, so the whole click disappears.
    processor().setMouseEventFilter([](engine::Component&) { return false; });
    EXPECT_TRUE(driver.logContains("Adding mouse event filter, make sure to un-set this when done!"));
    script("click-at 0 0");
    EXPECT_TRUE(events.empty());
    // Null takes the filter off again, and the next click brings its three events: DOWN, UP and
    // CLICK.
    processor().setMouseEventFilter(nullptr);
    script("click-at 0 0");
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(MouseEventProccessorTest, ANewSceneGetsAFreshProcessor) {
    load({button("A", 0, "Layer2", 0)});
    processor().captureMouseMouveEvents = true;
    processor().setCaptureEvents(false);
    // The settings belong to the processor, not the process, so both changes above must be back at
    // their starting values after this load.
    load({button("B", 0, "Layer2", 0)});
    EXPECT_TRUE(processor().captureEvents());
    EXPECT_FALSE(processor().captureMouseMouveEvents);
    EXPECT_EQ(processor().lastHit(), nullptr);
}

TEST_F(MouseEventProccessorTest, AMouseEventComponentWithoutColliderIsReported) {
    load({{{"name", "Loose"}, {"components", {{{"type", "MouseEventSystem"}}}}}});
    EXPECT_TRUE(driver.logContains("2D Collider not found(Loose)!"));
}

// Releases at the given times after the first click, with exact frame times where it matters.
class DoubleClickTest : public MouseEventProccessorTest {
protected:
    // Each offset is the time of a release counted from the first release, so it must leave room
    // for the press frame before it. The release frame adds a last STEP, which the sums below
    // allow for.
    void clicksAt(const std::vector<double>& offsets) {
        load({button("A", 0, "Layer2", 0, true, "MouseEventSystem")});
        components<MouseEventSystem>()[0]->hasDoubleClick = true;
        auto& input = engine::InputSystem::ensureInstalled();
        auto& runtime = driver.runtime();
        double first = -1;
        for (double offset : offsets) {
            input.pointer(engine::ScriptInput::PointerAction::Press, {0, 0});
            runtime.runFrame(STEP);
            // The press frame has just run and the first release frame will take one more STEP, so
            // this is the time at which the first release lands.
            if (first < 0) first = engine::Time::time() + STEP;
            const double releaseAt = first + offset;
            while (engine::Time::time() + 2 * STEP <= releaseAt + 1e-12) runtime.runFrame(STEP);
            // A shorter frame makes up what whole steps cannot. For offset 0.4, or 25.6 steps,
            // whole frames lead to 24, this one adds 0.6, and the release frame ends on 25.6. The
            // tolerance keeps rounding errors from adding a frame of almost no length.
            if (const double rest = releaseAt - STEP - engine::Time::time(); rest > 1e-12) runtime.runFrame(rest);
            input.pointer(engine::ScriptInput::PointerAction::Release, {0, 0});
            runtime.runFrame(STEP);
            releases.push_back(engine::Time::time() - first);
        }
    }
    std::vector<std::string> clicks() const {
        // The ending CLICK also matches DOUBLE_CLICK; the part after the last space then tells the
        // two apart.
        std::vector<std::string> kinds;
        for (const auto& e : events)
            if (e.ends_with("CLICK")) kinds.push_back(e.substr(e.rfind(' ') + 1));
        return kinds;
    }
    std::vector<double> releases;
};

TEST_F(DoubleClickTest, ASecondClickWithinHalfASecondIsADoubleClick) {
    clicksAt({0.0, 0.4});
    EXPECT_THAT(clicks(), ElementsAre("CLICK", "DOUBLE_CLICK"));
    EXPECT_NEAR(releases[1], 0.4, 1e-9);
}

TEST_F(DoubleClickTest, AThirdClickWithinHalfASecondOfTheFirstIsAgainADoubleClick) {
    // A double click does not start the count afresh. The third click, 0.05 s after the second and
    // 0.45 s after the first, would be a plain CLICK if it did.
    clicksAt({0.0, 0.4, 0.45});
    EXPECT_THAT(clicks(), ElementsAre("CLICK", "DOUBLE_CLICK", "DOUBLE_CLICK"));
}

TEST_F(DoubleClickTest, ClicksMoreThanHalfASecondApartAreSingle) {
    clicksAt({0.0, 0.6});
    EXPECT_THAT(clicks(), ElementsAre("CLICK", "CLICK"));
}

TEST_F(DoubleClickTest, ExactlyHalfASecondIsStillADoubleClick) {
    clicksAt({0.0, 0.5});
    // Exact equality is possible because 0.5 s is 32 whole steps, so no shortened frame is needed.
    // The limit itself still counts as a double click.
    ASSERT_EQ(releases[1], 0.5);
    EXPECT_THAT(clicks(), ElementsAre("CLICK", "DOUBLE_CLICK"));
}

} // namespace mouse_test
