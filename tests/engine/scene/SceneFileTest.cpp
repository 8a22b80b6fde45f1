/*
 * Writes scene and template JSON into a temporary folder, loads it through SceneDriver and checks
 * the live objects, the log and the order of lifecycle calls. FieldZoo offers fields of many kinds
 * for the reader to fill, while Probe components record their calls in the shared list
 * test::calls(). Tests clear that list, and sometimes the log, just before the step they measure,
 * so that exact-list checks see nothing older. Later tests cover scene changes, copies of
 * templates and live objects, and the limits on resource paths.
 */
#include "support/Probe.h"
#include "support/TempContent.h"

#include "engine/EngineTypes.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/testing/SceneDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The gap at 1 matters: the file stores the enum's value, so 2 means Happy although it is the
// second entry.
enum class Mood { Calm = 0, Happy = 2 };

class FieldZoo : public engine::Component {
public:
    // Defaults such as 7 and "default" differ from zero and empty, so a field left untouched can
    // be told from one that was overwritten with nothing.
    int count = 7;
    float speed = 1;
    bool flag = false;
    std::string label = "default";
    Mood mood = Mood::Calm;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Vec4 v4;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Ref<test::Probe> probe;
    std::shared_ptr<engine::TextAsset> text;
    std::shared_ptr<engine::SceneTemplate> prefab;
    std::vector<int> numbers;
    std::vector<std::vector<std::string>> grid;
    std::vector<engine::Ref<engine::GameObject>> targets;

    // Connects the names used in scene files to the members. A field is found by the string given
    // here, so a new member also needs an entry, or the loader reports its name as unknown.
    static void describe(engine::TypeInfoBuilder<FieldZoo>& t) {
        t.field("count", &FieldZoo::count).field("speed", &FieldZoo::speed).field("flag", &FieldZoo::flag)
            .field("label", &FieldZoo::label).field("mood", &FieldZoo::mood).field("v2", &FieldZoo::v2)
            .field("v3", &FieldZoo::v3).field("v4", &FieldZoo::v4).field("tint", &FieldZoo::tint)
            .field("target", &FieldZoo::target).field("probe", &FieldZoo::probe).field("text", &FieldZoo::text)
            .field("prefab", &FieldZoo::prefab).field("numbers", &FieldZoo::numbers).field("grid", &FieldZoo::grid)
            .field("targets", &FieldZoo::targets);
    }
};

class SceneFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so these registrations run many times in one
    // process and must bear repetition. The call list is shared between tests and has to be
    // emptied here.
    SceneFileTest() {
        engine::registerEngineTypes();
        test::registerTestComponents();
        engine::ComponentRegistry::instance().add<FieldZoo>("FieldZoo");
        test::calls().clear();
    }

    // Returns the error texts in log order. Comparing the whole list, not searching for one text,
    // also catches an unexpected extra error.
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (auto& line : driver.logLines())
            if (line.level == engine::LogLevel::Error) found.push_back(line.text);
        return found;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> found;
        for (auto& line : driver.logLines())
            if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
        return found;
    }

    // Members are destroyed in reverse order, so the driver goes before the content folder. Keep
    // this order, so that the files outlast the runtime that reads them.
    test::TempContent content;
    engine::SceneDriver driver;
};

TEST_F(SceneFileTest, EveryFieldKindAndReferenceIsRead) {
    content.write("Texts/hello.txt", "Bună ziua");
    content.write("Templates/Star.template.json", R"({"objects": [{"name": "Star"}]})");
    // References are written in three ways: a path such as Root/Child, an id such as root or
    // childProbe, and null. Root's component names a child that appears later in the file, so
    // references can be resolved only once the objects exist.
    content.write("Scenes/Zoo.scene.json", R"({"objects": [
      {"name": "Root", "id": "root", "position": [1, 2, 3], "rotation": 45, "scale": [2, 3],
       "components": [{"type": "FieldZoo", "fields": {
          "count": -4, "speed": 2.5, "flag": true, "label": "șțăîâ", "mood": 2,
          "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "tint": "#FF000080",
          "target": "Root/Child", "probe": "childProbe", "text": "Texts/hello", "prefab": "Templates/Star",
          "numbers": [1, 2, 3], "grid": [["a", "b"], [], ["c"]], "targets": ["root", "Root/Child", null]}}],
       "children": [{"name": "Child", "active": false,
                     "components": [{"type": "Probe", "id": "childProbe", "enabled": false}]}]}]})");
    ASSERT_TRUE(driver.loadScene("Zoo"));
    EXPECT_EQ(driver.runtime().activeSceneName(), "Zoo");

    auto* root = engine::GameObject::find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().localPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(root->transform().localRotation(), 45);
    // The file gives two numbers for scale, and the missing z becomes 1, not 0.
    EXPECT_EQ(root->transform().localScale(), engine::Vec3(2, 3, 1));
    auto* zoo = root->getComponent<FieldZoo>();
    ASSERT_NE(zoo, nullptr);
    EXPECT_EQ(zoo->count, -4);
    EXPECT_FLOAT_EQ(zoo->speed, 2.5f);
    EXPECT_TRUE(zoo->flag);
    EXPECT_EQ(zoo->label, "șțăîâ");
    EXPECT_EQ(zoo->mood, Mood::Happy);
    EXPECT_EQ(zoo->v2, engine::Vec2(1, 2));
    EXPECT_EQ(zoo->v4, (engine::Vec4{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(zoo->tint.r, 1);
    // The last pair of hex digits is alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(zoo->tint.a, 128 / 255.0, 1e-6);

    auto* child = root->transform().find("Child");
    ASSERT_NE(child, nullptr);
    // The child is inactive and its Probe disabled, yet both must be found by path and id.
    EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_EQ(zoo->target.get(), &child->gameObject());
    EXPECT_EQ(zoo->probe.get(), child->gameObject().getComponent<test::Probe>());
    EXPECT_FALSE(zoo->probe->enabled());
    ASSERT_TRUE(zoo->text);
    EXPECT_EQ(zoo->text->text(), "Bună ziua");
    // The asset's name is the last part of its path, without folder or extension.
    EXPECT_EQ(zoo->text->name(), "hello");
    ASSERT_TRUE(zoo->prefab);
    EXPECT_EQ(zoo->prefab->resourcePath(), "Templates/Star");
    EXPECT_THAT(zoo->numbers, ElementsAre(1, 2, 3));
    ASSERT_EQ(zoo->grid.size(), 3u);
    EXPECT_THAT(zoo->grid[0], ElementsAre("a", "b"));
    EXPECT_TRUE(zoo->grid[1].empty());
    // A null entry keeps its place in the list as an empty reference, so the size stays 3.
    ASSERT_EQ(zoo->targets.size(), 3u);
    EXPECT_EQ(zoo->targets[0].get(), root);
    EXPECT_FALSE(zoo->targets[2]);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SceneFileTest, OmittedFieldsKeepTheirDefaultsAndUnknownFieldsAreWarnedAbout) {
    // Two misspellings on different levels, one on the object and one inside the component. Each
    // gives a warning and is skipped, and the scene still loads.
    content.write("Scenes/Sparse.scene.json", R"({"objects": [
      {"name": "A", "colour": "red", "components": [{"type": "FieldZoo", "fields": {"speeed": 3}}]}]})");
    ASSERT_TRUE(driver.loadScene("Sparse"));
    auto* zoo = engine::GameObject::find("A")->getComponent<FieldZoo>();
    EXPECT_EQ(zoo->count, 7);
    EXPECT_EQ(zoo->label, "default");
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("object 'A': unknown field 'colour' skipped"),
                                        HasSubstr("object 'A': component 'FieldZoo': field 'speeed': unknown field skipped")));
}

TEST_F(SceneFileTest, MissingAssetIsAWarningAndANullField) {
    // A missing asset is milder than a malformed value: the field stays null, the fields after it
    // are still read, and loading succeeds with one warning.
    content.write("Scenes/NoAsset.scene.json", R"({"objects": [
      {"name": "A", "components": [{"type": "FieldZoo", "fields": {"text": "Texts/nothing", "count": 1}}]}]})");
    ASSERT_TRUE(driver.loadScene("NoAsset"));
    auto* zoo = engine::GameObject::find("A")->getComponent<FieldZoo>();
    EXPECT_FALSE(zoo->text);
    EXPECT_EQ(zoo->count, 1);
    EXPECT_THAT(warnings(), ElementsAre("Scene file 'Scenes/NoAsset.scene.json': object 'A': component 'FieldZoo': "
                                        "field 'text': asset 'Texts/nothing' not found"));
}

// One broken scene and the exact error it must cause. GoogleTest uses the name as part of the
// test's name, so it must be unique and made of letters and digits.
struct BadScene {
    const char* name;
    const char* json;
    const char* error;
};

class SceneFileErrorTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrorTest, FailsWithOneErrorAndLeavesTheCurrentSceneAlone) {
    // A good scene is loaded first so that there is something to lose. Its own log lines and calls
    // are cleared, leaving what the bad scene causes.
    content.write("Scenes/Good.scene.json", R"({"objects": [{"name": "Survivor", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(driver.loadScene("Good"));
    driver.clearLog();
    test::calls().clear();
    content.write("Scenes/Bad.scene.json", GetParam().json);

    EXPECT_FALSE(driver.loadScene("Bad"));
    EXPECT_THAT(errors(), ElementsAre(GetParam().error));
    // A failed load must change nothing: the old scene is still the active one and its object is
    // still there.
    EXPECT_EQ(driver.runtime().activeSceneName(), "Good");
    EXPECT_NE(engine::GameObject::find("Survivor"), nullptr);
    // In the UnknownType case a valid Probe stands before the unknown component. It must not get
    // Awake, so the loader has to find the error before it notifies any component.
    EXPECT_TRUE(test::calls().empty()) << "nothing of the bad scene may be notified";
}

// Each message leads from the file through the object's path and the component to the field. For
// the grid [["a"], [1]] it goes on to element 1, element 0, counted from 0, because the number 1
// stands where a string is expected.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneFileErrorTest,
    ::testing::Values(
        BadScene{"UnknownType",
                 R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Probe"}, {"type": "Nope"}]}]}]})",
                 "Scene file 'Scenes/Bad.scene.json': object 'Root/Kid': unknown component type 'Nope'"},
        BadScene{"MalformedValue",
                 R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "FieldZoo", "fields": {"count": "many"}}]}]}]})",
                 "Scene file 'Scenes/Bad.scene.json': object 'Root/Kid': component 'FieldZoo': field 'count': expected an integer, found \"many\""},
        BadScene{"MalformedNestedArray",
                 R"({"objects": [{"name": "A", "components": [{"type": "FieldZoo", "fields": {"grid": [["a"], [1]]}}]}]})",
                 "Scene file 'Scenes/Bad.scene.json': object 'A': component 'FieldZoo': field 'grid': element 1: element 0: expected a string, found 1"},
        BadScene{"DanglingReference",
                 R"({"objects": [{"name": "A", "components": [{"type": "FieldZoo", "fields": {"target": "Nowhere"}}]}]})",
                 "Scene file 'Scenes/Bad.scene.json': object 'A': component 'FieldZoo': field 'target': expected a reference to an object of this file, found \"Nowhere\""},
        BadScene{"BadTransform", R"({"objects": [{"name": "A", "position": "up"}]})",
                 "Scene file 'Scenes/Bad.scene.json': object 'A': field 'position': expected [x, y, z], found \"up\""},
        BadScene{"NotJson", R"({"objects": [)", "Scene file 'Scenes/Bad.scene.json': not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, MissingSceneIsAnError) {
    // Here there is no file at all, unlike the broken ones above. The error names the path that
    // was looked for.
    EXPECT_FALSE(driver.loadScene("Nowhere"));
    EXPECT_THAT(errors(), ElementsAre("Scene 'Nowhere' couldn't be loaded: there is no file Scenes/Nowhere.scene.json"));
}

TEST_F(SceneFileTest, OldSceneIsDestroyedBeforeTheNewOneIsCreatedAndKeptObjectsSurvive) {
    content.write("Scenes/One.scene.json", R"({"objects": [
        {"name": "Old", "components": [{"type": "Probe"}]},
        {"name": "Keeper", "keep": true, "components": [{"type": "Probe"}]}]})");
    content.write("Scenes/Two.scene.json", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(driver.loadScene("One"));
    // One step lets the first scene's objects get their Start and first Update, so that neither
    // call is left over for the lists checked below.
    driver.step();
    test::calls().clear();

    ASSERT_TRUE(driver.loadScene("Two"));
    // The old scene is fully taken down before the new one wakes. Keeper is absent from the list
    // because a kept object gets no call during the change.
    EXPECT_THAT(test::calls(), ElementsAre("Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"));
    EXPECT_NE(engine::GameObject::find("Keeper"), nullptr);
    EXPECT_EQ(engine::GameObject::find("Old"), nullptr);
    test::calls().clear();
    driver.step();
    // New gets its Start before any Update runs. Keeper doesn't start again, and as the older
    // object it is updated first.
    EXPECT_THAT(test::callsOf({"Start", "Update"}), ElementsAre("New.Start", "Keeper.Update", "New.Update"));
}

TEST_F(SceneFileTest, BackgroundLoadReportsProgressAndSwitchesAtTheEndOfAFrame) {
    content.write("Scenes/First.scene.json", R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})");
    content.write("Scenes/Second.scene.json", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(driver.loadScene("First"));

    // The request alone changes nothing: until frames are run, the first scene stays active and
    // the operation is unfinished.
    auto op = driver.runtime().scenes().loadSceneAsync("Second");
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_TRUE(driver.runtime().scenes().isLoading());
    EXPECT_EQ(driver.runtime().activeSceneName(), "First");
    // The load needs the driver to run frames. The limit makes a load that never ends fail the
    // test instead of hanging it.
    ASSERT_TRUE(driver.runUntil([&] { return op->isDone(); }, 5));
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(driver.runtime().activeSceneName(), "Second");
    // The list wasn't cleared after the first load, so it begins with Old.Awake. What matters is
    // that Old is destroyed before New wakes.
    EXPECT_THAT(test::callsOf({"OnDestroy", "Awake"}), ElementsAre("Old.Awake", "Old.OnDestroy", "New.Awake"));
}

TEST_F(SceneFileTest, TemplateCopiesPointInsideThemselves) {
    // One reference uses a path and the other an id. Both are relative to the template, so each
    // copy must resolve them to its own child.
    content.write("Templates/Pair.template.json", R"({"objects": [
        {"name": "Pair", "components": [{"type": "FieldZoo", "fields": {"target": "Pair/Half", "probe": "half"}}],
         "children": [{"name": "Half", "position": [1, 0], "components": [{"type": "Probe", "id": "half"}]}]}]})");
    auto pairTemplate = engine::Resources::load<engine::SceneTemplate>("Templates/Pair");
    ASSERT_TRUE(pairTemplate);

    auto* first = engine::instantiate(*pairTemplate, {10, 0, 0});
    // The second copy is turned by 90 degrees. Half's local position (1, 0) becomes (0, 1), and
    // adding (20, 0) gives the (20, 1) checked below.
    auto* second = engine::instantiate(*pairTemplate, {20, 0, 0}, 90);
    ASSERT_TRUE(first && second);
    auto* zoo = second->getComponent<FieldZoo>();
    EXPECT_EQ(zoo->target.get(), &second->transform().child(0)->gameObject());
    EXPECT_EQ(zoo->probe.get(), second->transform().child(0)->gameObject().getComponent<test::Probe>());
    // If the copies shared the template's targets, both would point at the same object.
    EXPECT_NE(zoo->target.get(), first->getComponent<FieldZoo>()->target.get());
    engine::Vec3 halfPosition = zoo->target->transform().position();
    EXPECT_NEAR(halfPosition.x, 20, 1e-5);
    EXPECT_NEAR(halfPosition.y, 1, 1e-5);
    // Two copies give two calls, so loading the template by itself wakes nothing. FieldZoo has no
    // recording, which is why Pair doesn't appear.
    EXPECT_THAT(test::callsOf({"Awake"}), ElementsAre("Half.Awake", "Half.Awake"));
}

TEST_F(SceneFileTest, CopyOfALiveObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    auto* outside = engine::GameObject::create("Outside");
    auto* original = engine::GameObject::create("Original");
    auto* inner = engine::GameObject::create("Inner", &original->transform());
    auto* zoo = original->addComponent<FieldZoo>();
    // The three references cover the cases that matter: a child of the original, an object outside
    // it, and the original itself.
    zoo->target = inner;
    zoo->targets = {outside, original};
    zoo->count = 42;

    auto* copy = engine::instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* copied = copy->getComponent<FieldZoo>();
    EXPECT_EQ(copied->count, 42);
    EXPECT_EQ(copied->target.get(), &copy->transform().child(0)->gameObject());
    ASSERT_EQ(copied->targets.size(), 2u);
    // The outside object isn't part of the copy, so the reference stays as it was. A reference to
    // the original must become one to the copy, or changes made through it would hit the wrong
    // object.
    EXPECT_EQ(copied->targets[0].get(), outside);
    EXPECT_EQ(copied->targets[1].get(), copy);
}

TEST_F(SceneFileTest, ResourcePathsCannotLeaveTheContentRoot) {
    content.write("Texts/inside.txt", "ok");
    // This load shows that ordinary paths work, so the null results below come from the paths
    // themselves. An absolute path is tried as well as "..", because joining one to a folder with
    // std::filesystem drops the folder.
    EXPECT_TRUE(engine::Resources::load<engine::TextAsset>("Texts/inside"));
    EXPECT_FALSE(engine::Resources::load<engine::TextAsset>("../outside"));
    EXPECT_FALSE(engine::Resources::load<engine::TextAsset>("/etc/hostname"));
}

} // namespace
