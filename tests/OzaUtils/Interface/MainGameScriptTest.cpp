/*
 * Checks what happens when a chapter game ends: die prepares a movie record for the good or bad
 * ending and moves the chapter's cursor on. The fixture loads a scene with a game component, and
 * its chapter lists that scene first. Results are read from the static movie slot and the static
 * chapter list, which outlive a single test.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/MainGameScript.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace OzaUtils::test {
namespace {

using Interface::InterfacePlayList::ActionList;
using Interface::InterfacePlayList::ActionSubType;
using Interface::InterfacePlayList::ActionType;
using Interface::InterfacePlayList::InterfaceAction;
using Interface::MainGameScript;
using Interface::Video::MovieConfig;

// Adds no behaviour of its own, so the tests exercise the base class. It exists to be registered
// under a name that the scene's JSON can use, and describe lists no fields to load.
class ChapterGame : public MainGameScript {
public:
    static void describe(engine::TypeInfoBuilder<ChapterGame>&) {}
};

class MainGameScriptTest : public FrameworkSceneTest {
protected:
    // The component type is registered and the scenes are written before the first load. The step
    // afterwards runs one frame, so the game has started before a test calls die.
    MainGameScriptTest() {
        engine::ComponentRegistry::instance().add<ChapterGame>("ChapterGame");
        writeScene("cap1game2", R"([{"name": "Game", "components": [{"type": "ChapterGame"}]}])");
        for (const char* scene : {"VideoPlayer", "Interface_Capitol", "Interface", "cap1game3"}) writeScene(scene);
        ActionList::AddCapitol({InterfaceAction(ActionType::GAME, "cap1game2", ActionSubType::NONE),
                                InterfaceAction(ActionType::GAME, "cap1game3", ActionSubType::NONE)});
        // Index 0 is also the source of the 1 in "c1o2g.mp4", because chapters are counted from 1
        // in movie names.
        ActionList::currentChapterIndex = 0;
        EXPECT_TRUE(driver.loadScene("cap1game2"));
        driver.step();
    }
    // The index is static, so it is put back to "no current chapter" for whatever runs next.
    ~MainGameScriptTest() override { ActionList::currentChapterIndex = -1; }

    ChapterGame& game() { return *driver.runtime().find("Game")->getComponent<ChapterGame>(); }
};

// In "c1o2g.mp4" the 1 is the chapter index 0 plus one, the 2 comes from the scene name
// "cap1game2", and g marks a win. The cursor goes from 0 to 1, the action for "cap1game3".
TEST_F(MainGameScriptTest, AWonGamePreparesTheGoodEndingMovieAndGoesOnWithTheChapter) {
    game().die(1);
    ASSERT_TRUE(MovieConfig::Exists());
    auto movie = MovieConfig::Consume();
    EXPECT_EQ(movie->targetMovie, "c1o2g.mp4");
    EXPECT_EQ(movie->targetScene, "Interface_Capitol");
    EXPECT_EQ(movie->prevScene, "");
    EXPECT_TRUE(movie->skipable);
    EXPECT_TRUE(movie->useLoadingScreen);
    EXPECT_FALSE(movie->showControlUI);
    EXPECT_TRUE(movie->showRestartAndContinue);
    EXPECT_TRUE(movie->useActionListForNavigation);
    EXPECT_FALSE(movie->hideBackButton);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1) << "the chapter's action list moved on";
}

// A result of 0 counts as lost and changes only the last letter of the name, from g to b.
TEST_F(MainGameScriptTest, ALostGamePreparesTheBadEndingMovie) {
    game().die(0);
    ASSERT_TRUE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::Consume()->targetMovie, "c1o2b.mp4");
}

TEST_F(MainGameScriptTest, ASecondDieIsRefused) {
    ChapterGame& chapterGame = game();
    chapterGame.die(1);
    // Empties the slot between the two calls. A record found at the end could then come only from
    // the second die.
    MovieConfig::Consume();
    chapterGame.die(1);
    EXPECT_EQ(logCount("Cannot call die more than 1 time!!!"), 1);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

// The chapter is the given index plus one, so index 2 gives c3. The game number may have several
// digits, as in 12. For "Fisa2Game1" the trailing 1 is not taken as a game number.
TEST(EndingMovieNameTest, ChapterAndGameNumbersComeFromTheIndexAndTheSceneName) {
    EXPECT_EQ(MainGameScript::EndingMovieName("cap3game4", 2, true), "c3o4g.mp4");
    EXPECT_EQ(MainGameScript::EndingMovieName("cap1game12", 0, false), "c1o12b.mp4");
    EXPECT_EQ(MainGameScript::EndingMovieName("Fisa2Game1", 0, true), "c1o0g.mp4") << "no game number: 0, logged";
}

} // namespace
} // namespace OzaUtils::test
