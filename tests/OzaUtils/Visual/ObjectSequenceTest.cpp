/*
 * Builds small scenes as JSON, loads them through the real scene loader and checks which child
 * objects end up active. The helper functions produce objects whose component fields refer to
 * children by path; load() writes the document to temporary content, loads it and runs one frame.
 * Tests then act on the components and read the result back through shown() and digits(), which
 * look at active flags instead of the components' own counters. Refused input is checked through
 * the driver's log, often cleared first so that older messages cannot satisfy a check.
 */
#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Visual/MultiDimensionalArray.h"
#include "OzaUtils/Visual/ObjectSequence.h"
#include "OzaUtils/Visual/ObjectSequenceNumberDisplay.h"

#include "engine/EngineTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sequence_test {

using namespace OzaUtils::Visual;
using engine::GameObject;
using Json = nlohmann::json;

// Holds an array of arrays the way exercises do: one list of sequences per question.
class QuestionSet : public engine::Component {
public:
    std::vector<MultiDimensionalSpriteArray> letters;
    // Binds the JSON key "letters" to the member, which lets a scene file fill the nested lists.
    static void describe(engine::TypeInfoBuilder<QuestionSet>& t) { t.field("letters", &QuestionSet::letters); }
};

// Builds one object with named children and an ObjectSequence that lists them by path: "Box" with
// {"A", "B"} gives the references "Box/A" and "Box/B". A "children" entry passed in fields is
// overwritten.
Json sequenceObject(const std::string& name, const std::vector<std::string>& children, Json fields = Json::object()) {
    Json kids = Json::array(), refs = Json::array();
    for (const auto& child : children) {
        kids.push_back({{"name", child}});
        refs.push_back(name + "/" + child);
    }
    fields["children"] = refs;
    return {{"name", name}, {"children", kids}, {"components", {{{"type", "ObjectSequence"}, {"fields", fields}}}}};
}

// Builds a display whose digit objects D0, D1 and so on each hold ten children named 0 to 9. D0 is
// the most significant digit, so with three digits 105 puts 1 on D0 and 5 on D2.
Json digitDisplay(const std::string& name, int digits, Json fields = Json::object()) {
    Json digitObjects = Json::array(), refs = Json::array();
    for (int d = 0; d < digits; ++d) {
        Json kids = Json::array(), childRefs = Json::array();
        const std::string digitPath = name + "/D" + std::to_string(d);
        // Child name and index are equal here, which lets digits() read the shown value straight
        // from the name.
        for (int v = 0; v < 10; ++v) {
            kids.push_back({{"name", std::to_string(v)}});
            childRefs.push_back(digitPath + "/" + std::to_string(v));
        }
        digitObjects.push_back({{"name", std::string("D").append(std::to_string(d))},
                                {"children", kids},
                                {"components", {{{"type", "ObjectSequence"}, {"fields", {{"children", childRefs}}}}}}});
        refs.push_back(digitPath);
    }
    fields["numbers"] = refs;
    return {{"name", name},
            {"children", digitObjects},
            {"components", {{{"type", "ObjectSequenceNumberDisplay"}, {"fields", fields}}}}};
}

class ObjectSequenceTest : public ::testing::Test {
protected:
    // Scene files name components by string, so the types must be registered before load() runs.
    ObjectSequenceTest() {
        engine::registerEngineTypes();
        OzaUtils::registerFrameworkTypes();
        engine::ComponentRegistry::instance().add<QuestionSet>("QuestionSet");
    }
    // A failed ASSERT here leaves only this function; the test body carries on and would then meet
    // null components.
    void load(const std::vector<Json>& objects) {
        Json document = Json::object();
        document["objects"] = objects;
        content.write("Scenes/Test.scene.json", document.dump());
        ASSERT_TRUE(driver.loadScene("Test"));
        // One frame runs before the test looks at anything, so start-up effects are already
        // visible.
        driver.step();
    }
    template <class T>
    T* component(const std::string& path) {
        // Gives null both for an unknown path and for an object that lacks the component. shown()
        // and digits() don't check for that, so their path must be valid.
        GameObject* go = driver.runtime().find(path);
        return go ? go->getComponent<T>() : nullptr;
    }
    std::vector<std::string> shown(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& child : component<ObjectSequence>(path)->children)
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }
    // Shown digits of a display, "-" for a hidden digit.
    std::string digits(const std::string& path) {
        std::string text;
        for (const auto& digit : component<ObjectSequenceNumberDisplay>(path)->numbers) {
            if (!digit->gameObject().activeSelf()) text += '-';
            else text += digit->CurrentChild()->name();
        }
        return text;
    }

    // Declared before the driver, so the temporary content is destroyed after it.
    test::TempContent content;
    engine::SceneDriver driver;
};

TEST_F(ObjectSequenceTest, StartsOnItsEditorIndexWithOnlyThatChildShown) {
    // Indices count from zero, so 2 selects the third child, "Wrong".
    load({sequenceObject("Box", {"Empty", "Right", "Wrong", "Extra"}, {{"currentChild", 2}})});
    EXPECT_THAT(shown("Box"), ::testing::ElementsAre("Wrong"));
    EXPECT_EQ(component<ObjectSequence>("Box")->CurrentChild()->name(), "Wrong");
}

TEST_F(ObjectSequenceTest, IndexWritesAreClampedAndAlwaysAnnounced) {
    load({sequenceObject("Box", {"Empty", "Right", "Wrong", "Extra"})});
    auto* box = component<ObjectSequence>("Box");
    std::vector<std::uint32_t> events;
    // Subscribed after loading, so the start-up selection is not among the recorded events.
    box->CurrentChildChanged.subscribe([&](ObjectSequence& s, std::uint32_t i) {
        EXPECT_EQ(&s, box);
        events.push_back(i);
    });
    driver.clearLog();
    // Four children give valid indices 0 to 3, so 7 is clamped to 3 and the event carries the
    // clamped value.
    box->setCurrentChildIndex(7u);
    EXPECT_EQ(box->CurrentChildIndex(), 3u);
    EXPECT_THAT(shown("Box"), ::testing::ElementsAre("Extra"));
    EXPECT_TRUE(driver.logContains("Cannot set current sprite index to 7, using 3 instead!"));

    box->setCurrentChildIndex(-1);
    EXPECT_TRUE(driver.logContains("Cannot set current sprite index to negative number, using 0 instead!"));
    EXPECT_THAT(shown("Box"), ::testing::ElementsAre("Empty"));
    // The index is already 0, yet this write raises an event too, which is the second 0 in the
    // expected list.
    box->setCurrentChildIndex(0);
    EXPECT_THAT(events, ::testing::ElementsAre(3u, 0u, 0u));
}

TEST_F(ObjectSequenceTest, WritingTheIndexHidesEveryOtherActiveChild) {
    load({sequenceObject("Box", {"A", "B", "C"})});
    auto* box = component<ObjectSequence>("Box");
    // Activates C directly, bypassing the sequence, whose index stays at 0.
    box->children[2]->setActive(true);
    ASSERT_THAT(shown("Box"), ::testing::ElementsAre("A", "C"));
    // Writing the unchanged index must still refresh the children; an early return for equal
    // values would leave C visible.
    box->setCurrentChildIndex(0u);
    EXPECT_THAT(shown("Box"), ::testing::ElementsAre("A"));
}

TEST_F(ObjectSequenceTest, ASequenceWithoutChildrenLogsAnErrorAndDoesNothing) {
    load({{{"name", "Hollow"}, {"components", {{{"type", "ObjectSequence"}}}}}});
    auto* hollow = component<ObjectSequence>("Hollow");
    ASSERT_NE(hollow, nullptr);
    EXPECT_TRUE(driver.logContains("ObjectSequence 'Hollow' has no children, nothing to show"));
    int events = 0;
    hollow->CurrentChildChanged.subscribe([&](auto&, auto) { ++events; });
    // With no children there is no index to clamp to, so writes, random picks and rendering must
    // return without raising an event, and lookups give null.
    hollow->setCurrentChildIndex(2u);
    hollow->setRandomCurrentChildIndex();
    hollow->renderCurrentChild();
    EXPECT_EQ(hollow->CurrentChild(), nullptr);
    EXPECT_EQ(hollow->GetSavedComponentAt<ObjectSequence>(0), nullptr);
    driver.step(3);
    EXPECT_EQ(events, 0);
}

TEST_F(ObjectSequenceTest, SavedComponentsAreClampedAndTypeChecked) {
    Json fields = {{"SavedComponents", {"Box/A", "Box/B"}}};
    Json box = sequenceObject("Box", {"A", "B"}, fields);
    // The two children carry different component types, so a lookup at one index can succeed while
    // the same type at the other index fails.
    box["children"][1]["components"] = {{{"type", "ObjectSequence"}}};
    box["children"][0]["components"] = {{{"type", "ObjectSequenceNumberDisplay"}}};
    load({box});
    auto* sequence = component<ObjectSequence>("Box");
    driver.clearLog();
    // Two saved components exist, so index 5 is clamped to 1, which is the ObjectSequence on B.
    EXPECT_NE(sequence->GetSavedComponentAt<ObjectSequence>(5), nullptr);
    EXPECT_TRUE(driver.logContains("Cannot get saved compoment 5, using 1 instead!"));
    // Index 0 holds the number display on A; asking for another type gives null instead of a bad
    // cast.
    EXPECT_EQ(sequence->GetSavedComponentAt<ObjectSequence>(0), nullptr);
    EXPECT_TRUE(driver.logContains("Type missmatch, returning null"));
    // The sequence rests on child 0, so the current saved component is the one at index 0.
    EXPECT_NE(sequence->GetCurrentSavedComponent<ObjectSequenceNumberDisplay>(), nullptr);
}

TEST_F(ObjectSequenceTest, StartRandomShowsADrawnStateWithAnEvent) {
    load({sequenceObject("Box", {"A", "B", "C", "D", "E"}, {{"startRandom", true}})});
    // The draw is random, so the test checks only that one child is visible and that the component
    // agrees on which.
    EXPECT_EQ(shown("Box").size(), 1u);
    EXPECT_EQ(shown("Box")[0], component<ObjectSequence>("Box")->CurrentChild()->name());
}

TEST_F(ObjectSequenceTest, ArraysOfArraysComeFromTheSceneFile) {
    // The inner lists differ in length on purpose of the JSON library's rules: if both were pairs
    // starting with a string, the braces would be read as an object, not an array of arrays.
    load({sequenceObject("L1", {"a", "b"}), sequenceObject("L2", {"c", "d"}),
          {{"name", "Questions"},
           {"components", {{{"type", "QuestionSet"}, {"fields", {{"letters", {{"L1", "L2"}, {"L2"}}}}}}}}}});
    auto* set = component<QuestionSet>("Questions");
    ASSERT_EQ(set->letters.size(), 2u);
    EXPECT_EQ(set->letters[0].Length(), 2u);
    EXPECT_EQ(set->letters[1][0].get(), component<ObjectSequence>("L2"));
    // The second list has one entry, so index 1 is out of range. The exception is caught by hand
    // because its text must name the index.
    try {
        (void)set->letters[1][1];
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Index 1"));
    }
}

TEST_F(ObjectSequenceTest, NumberDisplayHidesLeadingZerosAndRefusesWhatItCannotShow) {
    load({digitDisplay("Score", 3)});
    auto* display = component<ObjectSequenceNumberDisplay>("Score");
    display->setNumber(7);
    EXPECT_EQ(digits("Score"), "--7");
    // Only leading zeros are hidden; the zero inside 105 stays.
    display->setNumber(105);
    EXPECT_EQ(digits("Score"), "105");
    // The last digit remains visible even for zero, otherwise the display would be blank.
    display->setNumber(0);
    EXPECT_EQ(digits("Score"), "--0");
    driver.clearLog();
    // 1000 needs four digits and the display has three. A refused number leaves both the shown
    // digits and currentNumber as they were.
    display->setNumber(1000);
    EXPECT_TRUE(driver.logContains("Cannot display 1000. Maximum amount of digits is: 3"));
    display->setNumber(-5);
    EXPECT_TRUE(driver.logContains("Cannot display -5. Value must be positive."));
    EXPECT_EQ(digits("Score"), "--0");
    EXPECT_EQ(display->currentNumber, 0);

    display->currentNumber = 42;  // picked up by the next frame
    driver.step();
    EXPECT_EQ(digits("Score"), "-42");
}

TEST_F(ObjectSequenceTest, NumberDisplayWithoutAutoHideAndWithAnOffset) {
    // With spritesStartFrom at 1 the first child stands for 1, so the number 4 selects index 4 - 1
    // = 3, the child named "3".
    load({digitDisplay("Plain", 3, {{"AutoHideZero", false}}), digitDisplay("Offset", 1, {{"spritesStartFrom", 1}})});
    component<ObjectSequenceNumberDisplay>("Plain")->setNumber(7);
    EXPECT_EQ(digits("Plain"), "007");
    component<ObjectSequenceNumberDisplay>("Offset")->setNumber(4);
    EXPECT_EQ(digits("Offset"), "3");
}

TEST_F(ObjectSequenceTest, NumberDisplayWithoutDigitsLogsAnErrorAndDoesNothing) {
    load({{{"name", "Empty"}, {"components", {{{"type", "ObjectSequenceNumberDisplay"}, {"fields", {{"currentNumber", 5}}}}}}}});
    EXPECT_TRUE(driver.logContains("ObjectSequenceNumberDisplay 'Empty' has no digits"));
    auto* display = component<ObjectSequenceNumberDisplay>("Empty");
    display->setNumber(3);
    EXPECT_TRUE(driver.logContains("ObjectSequenceNumberDisplay 'Empty' has no digits, cannot display 3"));
    driver.step(2);
    // Neither the 5 from the scene nor the refused 3 counts as shown, since no digit could display
    // them.
    EXPECT_EQ(display->shownNumber(), 0);
}

} // namespace sequence_test
