// Each exercise of the demo magazine played to its end by clicks, with right and wrong answers.

#include "../ContentSceneTest.h"

#include "worksheets/Exercises/CheckGoodBetweenTwoGenericGame.h"
#include "worksheets/Exercises/FindTheLetterinWordGenericGame.h"
#include "worksheets/Exercises/FirstLetterGenericGame.h"
#include "worksheets/Exercises/TrueOrFalseGenericGame.h"

#include "OzaUtils/Interface/StarsMainGameScript.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"

#include <string>
#include <vector>

namespace {

using OzaUtils::Interface::StarsScoreHelper;

// One question: the clicks in order; the last one is the right answer.
using Question = std::vector<std::string>;

// One played exercise and what it must leave behind. goods and bads count the "Good!" and "Bad!"
// log lines, asked and goodFirst are the game's own counters, and rawScore is the rounded
// percentage of those two: 4 of 6 is 66.7 and gives 67. In the Fisa5 plays one entry of questions
// is a whole set with several right boxes, so asked is larger than the number of entries.
struct Play {
    std::string scene;
    std::vector<Question> questions;
    int goods, bads, asked, goodFirst, rawScore;
};

// gtest finds this by its parameter type and prints the scene name in a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Play& play, std::ostream* os) { *os << play.scene; }

class ExercisePlayTest : public ContentSceneTest, public ::testing::WithParamInterface<Play> {
protected:
    // The exercise's clicks are open again (next question) or the Outro is on.
    bool waitForNextQuestion(engine::Component& game) {
        // The scene is tested first: once the Outro is on, short-circuiting keeps canClick from
        // reading the game of the scene that was left.
        return driver.runUntil([&] { return activeScene() == "Outro" || canClick(game); }, 10);
    }
    // WorksheetGame is a template, so the three answer types used by the exercises are tried in
    // turn. Another component yields false, which fails the first check of a play.
    static bool canClick(engine::Component& game) {
        if (auto* g = dynamic_cast<WorksheetGame<engine::GameObject*>*>(&game)) return g->canClick;
        if (auto* g = dynamic_cast<WorksheetGame<OzaUtils::Visual::ObjectSequence*>*>(&game)) return g->canClick;
        if (auto* g = dynamic_cast<WorksheetGame<int>*>(&game)) return g->canClick;
        return false;
    }
    template <class Answer>
    static bool counts(engine::Component& game, int& asked, int& good) {
        // On a type mismatch the outputs stay untouched, so the caller can chain the answer types
        // with || and keep the numbers of the one that fits.
        auto* g = dynamic_cast<OzaUtils::Interface::StarsMainGameScript<Answer>*>(&game);
        if (!g) return false;
        asked = g->totalAskedQuestions;
        good = g->goodAnswerCount;
        return true;
    }
};

TEST_P(ExercisePlayTest, PlayedToTheEndWithRightAndWrongAnswers) {
    const Play& play = GetParam();
    load(play.scene);
    engine::GameObject* object = driver.runtime().find("Game");
    ASSERT_NE(object, nullptr);
    // Relies on the exercise being the first component of the Game object.
    engine::Component* game = object->components().front().get();
    int asked = 0, good = 0;
    for (size_t q = 0; q < play.questions.size(); ++q) {
        ASSERT_TRUE(canClick(*game)) << "question " << q;
        for (const auto& target : play.questions[q]) click(target);
        // No wait follows the last question, because the game's counters must be read before the
        // Outro replaces its scene.
        if (q + 1 < play.questions.size()) {
            ASSERT_TRUE(waitForNextQuestion(*game)) << "question " << q;
        }
    }
    ASSERT_TRUE(counts<engine::GameObject*>(*game, asked, good) ||
                counts<OzaUtils::Visual::ObjectSequence*>(*game, asked, good) || counts<int>(*game, asked, good));
    EXPECT_EQ(asked, play.asked);
    EXPECT_EQ(good, play.goodFirst);
    ASSERT_TRUE(driver.waitScene("Outro", 10)) << "the last sparkle ends the exercise";
    EXPECT_EQ(logCount("Good!"), play.goods);
    EXPECT_EQ(logCount("Bad!"), play.bads);
    EXPECT_EQ(logCount("END GAME!"), 1);
    EXPECT_EQ(StarsScoreHelper::LastScore, play.rawScore);
}

// A question is lost once however many wrong answers it takes, while bads counts log lines. In
// Fisa2Game2 two different wrong numbers before Number2 give 2 bads but lose one question: 5 of 6,
// 83. In Fisa3Game3 one wrong colour in each of two questions also gives 2 bads but loses both: 4
// of 6, 67.
INSTANTIATE_TEST_SUITE_P(
    DemoMagazine, ExercisePlayTest,
    ::testing::Values(
        // A wrong letter twice, then the right one: one "Bad!", and the word is not good.
        Play{"Fisa2Game1",
             {{"LetterM", "LetterM", "LetterA"}, {"LetterM"}, {"LetterP"}, {"LetterS"}, {"LetterM"}, {"LetterA"}},
             6, 1, 6, 5, 83},
        Play{"Fisa2Game2",
             {{"Number1"}, {"Number3", "Number1", "Number2"}, {"Number2"}, {"Number3"}, {"Number3"}, {"Number4"}},
             6, 2, 6, 5, 83},
        Play{"Fisa3Game3",
             {{"ColorGreen"}, {"ColorGreen", "ColorBlue"}, {"ColorYellow"}, {"ColorGreen"}, {"ColorBlue"},
              {"ColorBlue", "ColorYellow"}},
             6, 2, 6, 4, 67},
        Play{"Fisa3Game4",
             {{"ButtonNu", "ButtonDa"}, {"ButtonNu"}, {"ButtonDa"}, {"ButtonNu"}, {"ButtonDa"}, {"ButtonNu"}},
             6, 1, 6, 5, 83},
        Play{"Fisa4Game1", {{"Image1"}, {"Image1", "Image2", "Image3"}, {"Image2"}, {"Image1"}}, 4, 2, 4, 3, 75},
        Play{"Fisa4Game2", {{"Set1/Box2", "Set1/Box1"}, {"Set2/Box2"}, {"Set3/Box1"}, {"Set4/Box2"}}, 4, 1, 4, 3, 75},
        // A wrong box spoils the right box after it; a found box no longer answers.
        Play{"Fisa5Game3",
             {{"Set1/Box1", "Set1/Box2", "Set1/Box3", "Set1/Box1", "Set1/Box5"},
              {"Set2/Box2", "Set2/Box3", "Set2/Box6"}},
             6, 1, 6, 5, 83},
        Play{"Fisa5Game4", {{"Set1/Box2", "Set1/Box2", "Set1/Box1", "Set1/Box3"}}, 2, 1, 2, 1, 50}),
    [](const auto& info) { return info.param.scene; });

TEST_F(ContentSceneTest, FirstLetterMarksTheRightLetterAndClearsItForTheNextWord) {
    load("Fisa2Game1");
    auto* game = find<FirstLetterGenericGame>("Game");
    ASSERT_NE(game, nullptr);
    click("LetterA");
    EXPECT_TRUE(driver.runtime().find("HighlightA") != nullptr) << "the right letter lights up";
    EXPECT_FALSE(game->canClick) << "no answers while the sparkle plays";
    // LetterM is wrong for the first word, so a click that got through would log "Bad!".
    click("LetterM");
    EXPECT_EQ(logCount("Bad!"), 0);
    ASSERT_TRUE(driver.runUntil([&] { return game->canClick; }, 5));
    EXPECT_EQ(game->currentItemIndex(), 1);
    EXPECT_EQ(driver.runtime().find("HighlightA"), nullptr) << "hidden again for the next word";
}

TEST_F(ContentSceneTest, TrueOrFalseShowsTheVerdictOfTheRightAnswer) {
    load("Fisa3Game4");
    auto* game = find<TrueOrFalseGenericGame>("Game");
    ASSERT_NE(game, nullptr);
    // Child 0 stands before an answer, child 1 after a right ButtonDa and child 2 after a right
    // ButtonNu.
    EXPECT_EQ(game->mainButtonSequence->CurrentChildIndex(), 0u);
    EXPECT_FALSE(game->mainLetterSequence->gameObject().activeSelf());
    click("ButtonDa");
    EXPECT_EQ(game->mainButtonSequence->CurrentChildIndex(), 1u) << "albină begins with a";
    EXPECT_TRUE(game->mainLetterSequence->gameObject().activeSelf());
    EXPECT_EQ(game->mainLetterSequence->CurrentChild()->name(), "a");
    ASSERT_TRUE(driver.runUntil([&] { return game->canClick; }, 5));
    click("ButtonNu");
    EXPECT_EQ(game->mainButtonSequence->CurrentChildIndex(), 2u) << "urs does not";
    EXPECT_EQ(game->mainLetterSequence->CurrentChild()->name(), "nu");
}

TEST_F(ContentSceneTest, FindTheLetterCountsEachRightBoxAsAQuestion) {
    load("Fisa5Game3");
    auto* game = find<FindTheLetterinWordGenericGame>("Game");
    ASSERT_NE(game, nullptr);
    // This number goes down as boxes are found, while totalAskedQuestions already includes the
    // open question: it starts at 1 and reads 2 after the first of the three boxes.
    EXPECT_EQ(game->numberOfGoodBoxes(), 3);
    EXPECT_EQ(game->totalAskedQuestions, 1);
    click("Set1/Box1");
    EXPECT_EQ(game->numberOfGoodBoxes(), 2);
    EXPECT_EQ(game->totalAskedQuestions, 2);
    EXPECT_TRUE(game->canClick);
    EXPECT_TRUE(driver.runtime().find("Set1/Box1/Found") != nullptr);
    click("Set1/Box3");
    click("Set1/Box5");
    EXPECT_FALSE(game->canClick) << "the last right box of the set ends it";
    // The index still names the finished set here; it has moved on by the time clicks open again.
    EXPECT_EQ(game->currentSetIndex(), 0);
    ASSERT_TRUE(driver.runUntil([&] { return game->canClick; }, 5));
    EXPECT_EQ(game->currentSetIndex(), 1);
    EXPECT_EQ(driver.runtime().find("Set1"), nullptr) << "the played set is hidden";
}

} // namespace
