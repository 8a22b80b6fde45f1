/*
 * Checks how a chapter's list of actions is parsed, walked and carried out, from a target name
 * such as "cap1part2" to the scene that opens. The fixture registers one chapter and records
 * navigation start events, so a test can set the cursor, process an action and compare the event,
 * the active scene and the pending movie record. The chapter index and the movie record are static
 * state shared by the code under test. The last tests cover the one-slot movie record and the
 * numbering of chapter buttons.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/CapitolInterface/Element.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/InterfacePlayList/CapButtonResolver.h"
#include "OzaUtils/Interface/InterfacePlayList/CapitolList.h"
#include "OzaUtils/Interface/InterfacePlayList/InterfaceActionNameParser.h"
#include "OzaUtils/Interface/InterfacePlayList/VirtualElement.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Video/IMovieConfigConsumer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace OzaUtils::test {
namespace {

using namespace Interface::InterfacePlayList;
using Interface::Events::EventType;
using Interface::Events::NavigationEventParamsPtr;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using Interface::Navigation::Navigator;
using Interface::Video::MovieConfig;
using Interface::Video::MovieType;

// One row of the parser table: an action and the element expected from its name. When hasElement
// is false the parser must return null, and kind and number are not compared.
struct NameCase {
    ActionType type;
    ActionSubType subType;
    const char* target;
    bool hasElement;
    CapElementType kind;
    int number;
};

class NameParserTest : public ::testing::TestWithParam<NameCase> {};

// The null check comes first and ends the test for rows without an element, so the later lines can
// use the pointer.
TEST_P(NameParserTest, ParsesKindAndTrailingNumber) {
    const NameCase& c = GetParam();
    auto element = InterfaceAction(c.type, c.target, c.subType).parseName();
    ASSERT_EQ(element != nullptr, c.hasElement);
    if (!element) return;
    EXPECT_EQ(element->getElementType(), c.kind);
    EXPECT_EQ(element->getElementID(), c.number);
}

// Only the number at the end of the target counts: "cap3game12" gives 12, not 3. A minus sign
// before it is kept, a target without digits gives -1, and a number that is too long is capped at
// 999999999. The kind follows the sub type and not the text, so "cap2part3" with GAME_INTRO is a
// game. Type NONE and sub type NON_VISUAL give no element.
INSTANTIATE_TEST_SUITE_P(
    Targets, NameParserTest,
    ::testing::Values(NameCase{ActionType::MOVIE, ActionSubType::PART, "cap1part2", true, CapElementType::LESSON, 2},
                      NameCase{ActionType::GAME, ActionSubType::NONE, "cap3game12", true, CapElementType::GAME, 12},
                      NameCase{ActionType::MOVIE, ActionSubType::NONE, "intro", true, CapElementType::GAME, -1},
                      NameCase{ActionType::MOVIE, ActionSubType::GAME_INTRO, "cap2part3", true, CapElementType::GAME, 3},
                      NameCase{ActionType::JUMPER, ActionSubType::GAME_DIFICULTY, "cap1game4", true, CapElementType::GAME, 4},
                      NameCase{ActionType::GAME, ActionSubType::NONE, "level-7", true, CapElementType::GAME, -7},
                      NameCase{ActionType::GAME, ActionSubType::NONE, "game 15", true, CapElementType::GAME, 15},
                      NameCase{ActionType::GAME, ActionSubType::NONE, "x99999999999", true, CapElementType::GAME, 999999999},
                      NameCase{ActionType::GAME, ActionSubType::NONE, "", true, CapElementType::GAME, -1},
                      NameCase{ActionType::NONE, ActionSubType::NONE, "cap1game1", false, {}, 0},
                      NameCase{ActionType::GAME, ActionSubType::NON_VISUAL, "cap1game1", false, {}, 0}));

// The text form is target, type and sub type joined by " - ". The clone must hold its own actions,
// so changing its first target leaves the source list as it was.
TEST(InterfaceActionTest, TextFormAndClone) {
    InterfaceAction action(ActionType::MOVIE, "cap1part2", ActionSubType::PART);
    EXPECT_EQ(action.toString(), "cap1part2 - MOVIE - PART");
    CapitolList list(2);
    list[0] = action;
    list[1] = InterfaceAction(ActionType::GAME, "cap1game1", ActionSubType::NONE_BLOCKING_OUTRO);
    CapitolList copy = list.Clone();
    ASSERT_EQ(copy.length(), 2u);
    EXPECT_EQ(copy[1].toString(), "cap1game1 - GAME - NONE_BLOCKING_OUTRO");
    copy[0].target = "changed";
    EXPECT_EQ(list[0].target, "cap1part2");
    // Valid indexes of a list of two are 0 and 1; the index operator throws for 2 instead of
    // reading past the end.
    EXPECT_THROW(list[2], std::out_of_range);
}

// Stands for the video player already on screen.
class PlayerOnScreen : public engine::Component, public Interface::Video::IMovieConfigConsumer {
public:
    // Consuming empties the shared slot, so a test can tell from MovieConfig::Exists() whether the
    // player took the record. With nothing pending, a null pointer is stored.
    void GetConfig() override { taken.push_back(MovieConfig::Consume()); }
    std::vector<std::shared_ptr<MovieConfig>> taken;
};

// Starts each test in "Interface_Capitol" with a five-action chapter whose cursor is at 0. Indexes
// 0 and 2 are lessons 1 and 2, indexes 1 and 3 are games 1 and 2, and index 4 is a NONE action
// that closes the list.
class ActionListTest : public FrameworkSceneTest {
protected:
    ActionListTest() {
        // The "VideoPlayer" scene names this component by its type string, so the type is
        // registered before that scene is loaded.
        engine::ComponentRegistry::instance().add<PlayerOnScreen>("PlayerOnScreen");
        for (const char* scene : {"Interface_Capitol", "Interface", "DifficultySelector", "cap1game1"}) writeScene(scene);
        writeScene("VideoPlayer", R"([{"name": "Player", "components": [{"type": "PlayerOnScreen"}]}])");
        EXPECT_TRUE(driver.loadScene("Interface_Capitol"));
        // AddCapitol returns the index of the new chapter, which is used at once to look it up.
        // The plain pointer does not own the chapter; the static list does.
        chapter = &*ActionList::chapters()[static_cast<size_t>(ActionList::AddCapitol({
            {ActionType::MOVIE, "cap1part1", ActionSubType::PART},
            {ActionType::GAME, "cap1game1", ActionSubType::NONE},
            {ActionType::MOVIE, "cap1part2", ActionSubType::PART},
            {ActionType::JUMPER, "cap1game2", ActionSubType::GAME_DIFICULTY},
            {ActionType::NONE, "", ActionSubType::NONE},
        }))];
        ActionList::currentChapterIndex = 0;
        NavigationEventSystem::getInstance()->NavigationStartEvent.subscribe(
            [this](const NavigationEventParamsPtr& p) { started.push_back(p); });
    }

    ActionList* chapter = nullptr;
    // Start events in the order they were raised. An empty list after processing an action shows
    // that no navigation was announced.
    std::vector<NavigationEventParamsPtr> started;
};

// The fixture's chapter has index 0, so the next two get 1 and 2. With three chapters, both 3 and
// -1 lie outside the list and give no current chapter.
TEST_F(ActionListTest, ChaptersAreNumberedInRegistrationOrder) {
    EXPECT_EQ(ActionList::AddCapitol({}), 1);
    EXPECT_EQ(ActionList::AddCapitol({}), 2);
    EXPECT_EQ(ActionList::currentChapter(), chapter);
    ActionList::currentChapterIndex = 3;
    EXPECT_EQ(ActionList::currentChapter(), nullptr);
    ActionList::currentChapterIndex = -1;
    EXPECT_EQ(ActionList::currentChapter(), nullptr);
}

TEST_F(ActionListTest, CursorMovesWithinTheList) {
    EXPECT_EQ(chapter->CurrentAction()->target, "cap1part1");
    // Four steps lead from index 0 to index 4, the last of five. The fifth call returns false and
    // leaves the cursor there.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(chapter->NextAction());
    EXPECT_FALSE(chapter->NextAction());
    EXPECT_EQ(chapter->currentIndex, 4);
    // An index past the end still yields the last action through CurrentAction, while getActionAt
    // does not clamp and returns null for 5 and -1.
    chapter->currentIndex = 9;
    EXPECT_EQ(chapter->CurrentAction(), &chapter->actions.back());
    EXPECT_EQ(chapter->getActionAt(5), nullptr);
    EXPECT_EQ(chapter->getActionAt(-1), nullptr);
    chapter->Reset();
    EXPECT_EQ(chapter->currentIndex, 0);
}

// An element is matched by kind and number against the elements parsed from the action names.
// Lesson 2 is "cap1part2" at index 2, and game 2 is the JUMPER action "cap1game2". An element that
// no action matches throws instead of returning a default.
TEST_F(ActionListTest, ElementsFindTheirActions) {
    chapter->setCurrentActionFromElement(VirtualElement(CapElementType::LESSON, 2));
    EXPECT_EQ(chapter->currentIndex, 2);
    EXPECT_EQ(chapter->getActionFromElement(VirtualElement(CapElementType::GAME, 2)).target, "cap1game2");
    EXPECT_THROW(chapter->getActionFromElement(VirtualElement(CapElementType::LESSON, 3)), std::invalid_argument);
    EXPECT_THROW(chapter->getActionFromElement(VirtualElement(CapElementType::GAME, -1)), std::invalid_argument);
}

// With false, ProccessAction carries out the action under the cursor, here index 1. The event
// carries the action's target, and the scene of the same name opens.
TEST_F(ActionListTest, GameActionsOpenTheirSceneOrTheDifficultySelector) {
    chapter->currentIndex = 1;
    chapter->ProccessAction(false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->targetType, NavigationTargetType::GAME);
    EXPECT_EQ(started[0]->navigationTarget, "cap1game1");
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "");
    EXPECT_EQ(activeScene(), "cap1game1") << "no loading screen is set, so the scene loads at once";
}

// With true, the cursor moves on before the action is carried out. It starts at 2, so the action
// at index 3 runs, and its GAME_DIFICULTY sub type opens the selector instead of the scene
// "cap1game2".
TEST_F(ActionListTest, DifficultyActionsOpenTheSelector) {
    chapter->currentIndex = 2;
    chapter->ProccessAction(true);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->targetType, NavigationTargetType::GAME_DIFICULTY);
    EXPECT_EQ(activeScene(), "DifficultySelector");
}

TEST_F(ActionListTest, MovieActionsRecordTheMovieAndOpenThePlayer) {
    chapter->ProccessAction(false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->targetType, NavigationTargetType::MOVIE);
    EXPECT_EQ(activeScene(), "VideoPlayer");
    auto* player = engine::GameObject::find("Player")->getComponent<PlayerOnScreen>();
    // Opening the scene does not make this player take the record. It is still pending, so the
    // test can consume it and check its fields.
    EXPECT_TRUE(player->taken.empty());
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    // The file name is the action's target with ".mp4" added.
    EXPECT_EQ(config->targetMovie, "cap1part1.mp4");
    EXPECT_EQ(config->targetScene, "");
    EXPECT_EQ(config->prevScene, "");
    EXPECT_TRUE(config->skipable);
    EXPECT_TRUE(config->useLoadingScreen);
    EXPECT_TRUE(config->showControlUI);
    EXPECT_FALSE(config->showRestartAndContinue);
    EXPECT_TRUE(config->useActionListForNavigation);
    EXPECT_EQ(config->type, MovieType::NORMAL);
    EXPECT_FALSE(config->hideBackButton);
}

// When a player is already in the active scene, the record is passed to it through GetConfig. The
// player has consumed it by the time ProccessAction returns, so nothing stays pending.
TEST_F(ActionListTest, MovieInsideThePlayerIsHandedOverWithoutASceneChange) {
    ASSERT_TRUE(driver.loadScene("VideoPlayer"));
    // Clearing and subscribing come after the scene load, so only events caused by ProccessAction
    // can appear in the list.
    started.clear();
    NavigationEventSystem::getInstance()->NavigationStartEvent.subscribe(
        [this](const NavigationEventParamsPtr& p) { started.push_back(p); });
    chapter->currentIndex = 2;
    chapter->ProccessAction(false);
    EXPECT_TRUE(started.empty());
    auto* player = engine::GameObject::find("Player")->getComponent<PlayerOnScreen>();
    ASSERT_EQ(player->taken.size(), 1u);
    ASSERT_TRUE(player->taken[0]);
    EXPECT_EQ(player->taken[0]->targetMovie, "cap1part2.mp4");
    EXPECT_FALSE(MovieConfig::Exists());
}

// There is no action after index 4, so moving on ends the chapter: the main interface opens
// without a start event, and the cursor goes back from 4 to 3.
TEST_F(ActionListTest, PastTheEndTheChapterEndsInTheMainInterface) {
    chapter->currentIndex = 4;
    chapter->ProccessAction(true);
    EXPECT_EQ(activeScene(), "Interface");
    EXPECT_EQ(chapter->currentIndex, 3) << "the cursor rests on the last action that is not NONE";
    EXPECT_TRUE(started.empty());
}

// The same index as in the test above, but with false: the NONE action itself is processed. It
// leaves a log entry, yet no event, scene change or movie record.
TEST_F(ActionListTest, NoneActionDoesNothing) {
    chapter->currentIndex = 4;
    chapter->ProccessAction(false);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(activeScene(), "Interface_Capitol");
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(logCount("Action list processing called!"), 1);
}

// There is one slot for all callers. Consume hands the record over and empties the slot, and a
// further Consume gives null.
TEST(MovieConfigTest, IsConsumedOnce) {
    EXPECT_FALSE(MovieConfig::Exists());
    MovieConfig::Create("first.mp4", "Interface", "Interface", true, true, false, false, false, MovieType::NORMAL, false);
    auto second = MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false, false, false,
                                      MovieType::FORCED_TEMP_FILE, true);
    EXPECT_TRUE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::Consume(), second) << "a second record replaces a pending one";
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::Consume(), nullptr);
}

class CapButtonResolverTest : public FrameworkSceneTest {};

// Children with numeric names are ordered by value, here 1, 2, 3, 4, 10, and then become lesson
// and game in turn. The id comes from the place in that order: "10" is fifth, so it is lesson 3.
// By text order "10" would come before "2" and shift the rest. "Title" is not a number and gets no
// element.
TEST_F(CapButtonResolverTest, NumbersChildrenAlternatelyAsLessonsAndGames) {
    writeScene("Chapter", R"([{"name": "Buttons", "components": [{"type": "CapButtonResolver"}],
        "children": [{"name": "4"}, {"name": "1"}, {"name": "Title"}, {"name": "3"}, {"name": "2"}, {"name": "10"}]}])");
    ASSERT_TRUE(driver.loadScene("Chapter"));
    // One frame has to run before the children are inspected, so that the resolver has done its
    // work.
    driver.step();
    struct Expected {
        const char* child;
        CapElementType kind;
        int id;
    };
    for (auto e : {Expected{"1", CapElementType::LESSON, 1}, Expected{"2", CapElementType::GAME, 1},
                   Expected{"3", CapElementType::LESSON, 2}, Expected{"4", CapElementType::GAME, 2},
                   Expected{"10", CapElementType::LESSON, 3}}) {
        auto* element = engine::GameObject::find(std::string("Buttons/") + e.child)->getComponent<Interface::CapitolInterface::Element>();
        ASSERT_NE(element, nullptr) << e.child;
        EXPECT_EQ(element->getElementType(), e.kind) << e.child;
        EXPECT_EQ(element->getElementID(), e.id) << e.child;
    }
    EXPECT_EQ(engine::GameObject::find("Buttons/Title")->getComponent<Interface::CapitolInterface::Element>(), nullptr);
    EXPECT_EQ(engine::GameObject::find("Buttons")->getComponent<CapButtonResolver>(), nullptr) << "it acts once";
}

} // namespace
} // namespace OzaUtils::test
