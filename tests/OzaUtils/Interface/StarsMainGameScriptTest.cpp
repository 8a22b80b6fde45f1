/*
 * Checks how a star exercise counts its questions and answers and turns them into a score. A small
 * word game is loaded as a scene component; the tests register questions and answers on it and
 * then call die(), which stores a raw percentage in StarsScoreHelper and loads "Outro". A score
 * getter maps that percentage to the star steps 0, 50, 75 and 100. The getter and the last score
 * are static and outlive a scene, so the fixture resets them.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/DefaultStarsScoreGeter.h"
#include "OzaUtils/Interface/FiseScoreGetter.h"
#include "OzaUtils/Interface/StarsMainGameScript.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace OzaUtils::test {
namespace {

using Interface::DefaultStarsScoreGeter;
using Interface::FiseScoreGetter;
using Interface::StarsScoreHelper;

// A star exercise whose answers are words; the tests drive its questions directly.
class WordGame : public Interface::StarsMainGameScript<std::string> {
public:
    // Passes on the base class's fields, so that a scene file can set keepBadAnswers.
    static void describe(engine::TypeInfoBuilder<WordGame>& t) { describeFields(t); }
};

class StarsMainGameScriptTest : public FrameworkSceneTest {
protected:
    StarsMainGameScriptTest() {
        engine::ComponentRegistry::instance().add<WordGame>("WordGame");
        StarsScoreHelper::setIGeter(nullptr);
        StarsScoreHelper::LastScore = 0;
        writeScene("Outro");
    }
    // Leaves no getter behind for the tests that follow in the same process.
    ~StarsMainGameScriptTest() override { StarsScoreHelper::setIGeter(nullptr); }

    // Writes the scene anew with the wanted setting and loads it. The game belongs to that scene,
    // so a reference from an earlier call must not be used after the next one.
    WordGame& play(bool keepBadAnswers = false) {
        writeScene("Game", std::string(R"([{"name": "Game", "components": [{"type": "WordGame", "fields": {"keepBadAnswers": )") +
                               (keepBadAnswers ? "true" : "false") + "}}]}]");
        EXPECT_TRUE(driver.loadScene("Game"));
        driver.step();
        return *driver.runtime().find("Game")->getComponent<WordGame>();
    }
    // One question answered with the given answers in order; true marks the right one.
    static void ask(WordGame& game, std::initializer_list<std::pair<const char*, bool>> answers) {
        // Opens a new question first, then registers the answers. Wrong ones pass through
        // IsUniqueBadAnswer, so a word already in the list of bad answers is skipped and does not
        // count as this question's first answer.
        game.RegisterQuestion();
        for (auto [answer, right] : answers)
            if (right || game.IsUniqueBadAnswer(answer)) game.RegisterAnswer(answer, right);
    }
};

// Three questions are asked, but the second and third begin with a wrong answer, so one good
// answer remains.
TEST_F(StarsMainGameScriptTest, OnlyARightFirstAnswerMakesAQuestionGood) {
    WordGame& game = play();
    ask(game, {{"mar", true}});
    ask(game, {{"pară", false}, {"mar", true}});
    ask(game, {{"pară", false}, {"prună", false}, {"mar", true}});
    EXPECT_EQ(game.totalAskedQuestions, 3);
    EXPECT_EQ(game.goodAnswerCount, 1);
}

TEST_F(StarsMainGameScriptTest, ARepeatedWrongAnswerIsRecordedOnce) {
    WordGame& game = play();
    game.RegisterQuestion();
    EXPECT_TRUE(game.RegisterAnswer("pară", false));
    EXPECT_FALSE(game.IsUniqueBadAnswer("pară"));
    // RegisterAnswer refuses the repeated word itself, even when the caller has not asked
    // IsUniqueBadAnswer first.
    EXPECT_FALSE(game.RegisterAnswer("pară", false));
    EXPECT_TRUE(game.RegisterAnswer("prună", false));
    EXPECT_FALSE(game.RegisterAnswer("mar", true)) << "a right answer after the first one records nothing";
    EXPECT_EQ(*game.badAnswers, (std::vector<std::string>{"pară", "prună"}));
    // Two lines for the two RegisterAnswer calls that returned false: the repeated wrong word and
    // the late right one.
    EXPECT_EQ(logCount("Did not register good answer, since one was already registered for this question!"), 2);
    EXPECT_EQ(game.goodAnswerCount, 0);
}

TEST_F(StarsMainGameScriptTest, KeepBadAnswersRemembersWrongAnswersAcrossQuestions) {
    WordGame& forgetting = play(false);
    ask(forgetting, {{"pară", false}, {"mar", true}});
    ask(forgetting, {{"pară", false}, {"mar", true}});
    EXPECT_EQ(forgetting.goodAnswerCount, 0) << "each question starts with an empty list, so the wrong answer counts again";

    // In the second question "pară" is still in the list, so ask() skips it. "mar" then becomes
    // the first answer registered and the question counts as good, which gives 1 where the
    // forgetting game has 0.
    WordGame& keeping = play(true);
    ask(keeping, {{"pară", false}, {"mar", true}});
    ask(keeping, {{"pară", false}, {"mar", true}});
    EXPECT_EQ(keeping.goodAnswerCount, 1) << "a wrong answer of an earlier question is not counted again";
    EXPECT_EQ(keeping.badAnswers->size(), 1u);
}

// Both calls return false before RegisterQuestion, and each logs a message of its own.
TEST_F(StarsMainGameScriptTest, AnswersBeforeAnyQuestionAreRefused) {
    WordGame& game = play();
    EXPECT_FALSE(game.IsUniqueBadAnswer("mar"));
    EXPECT_FALSE(game.RegisterAnswer("mar", true));
    EXPECT_EQ(logCount("Call RegisterBadAnswer or ResetBadAnswers first!"), 1);
    EXPECT_EQ(logCount("Call RegisterQuestion first!"), 1);
    EXPECT_EQ(game.goodAnswerCount, 0);
}

// Good answers out of questions asked, the rounded percentage expected from them and the stars it
// maps to.
struct ScoreCase {
    int good, asked, raw, stars;
};

class RawScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// Compares both getters with the same column, so they have to agree on these scores.
TEST_P(RawScoreTest, SinglePrecisionShareRoundedHalfToEvenThenMappedToStars) {
    const ScoreCase c = GetParam();
    const int raw = StarsScoreHelper::RawScore(c.good, c.asked);
    EXPECT_EQ(raw, c.raw);
    EXPECT_EQ(DefaultStarsScoreGeter{}.GetScore(raw), c.stars);
    EXPECT_EQ(FiseScoreGetter{}.GetScore(raw), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Table, RawScoreTest,
                         ::testing::Values(ScoreCase{33, 200, 16, 0}, ScoreCase{33, 40, 82, 75}, ScoreCase{3, 8, 38, 50},
                                           ScoreCase{0, 6, 0, 0}, ScoreCase{1, 6, 17, 50}, ScoreCase{2, 6, 33, 50},
                                           ScoreCase{3, 6, 50, 75}, ScoreCase{4, 6, 67, 75}, ScoreCase{5, 6, 83, 100},
                                           ScoreCase{6, 6, 100, 100}, ScoreCase{1, 12, 8, 0}, ScoreCase{2, 12, 17, 50},
                                           ScoreCase{0, 0, 0, 0}));

TEST(StarMappingTest, BordersOfTheStarTable) {
    DefaultStarsScoreGeter geter;
    // Pairs from both sides of each border: 16 gives no stars, 17 to 49 give 50, 50 to 82 give 75
    // and 83 upwards gives 100.
    for (auto [raw, stars] : {std::pair{16, 0}, {17, 50}, {49, 50}, {50, 75}, {82, 75}, {83, 100}, {100, 100}})
        EXPECT_EQ(geter.GetScore(raw), stars) << raw;
}

TEST_F(StarsMainGameScriptTest, AnEmptyGetterReadsAsAFreshDefault) {
    // Starts from the other getter type, so that a default found later cannot be a leftover.
    StarsScoreHelper::setIGeter(std::make_shared<FiseScoreGetter>());
    StarsScoreHelper{}.ResetScoreGeter();
    auto geter = StarsScoreHelper::iGeter();
    ASSERT_NE(geter, nullptr);
    EXPECT_NE(dynamic_cast<DefaultStarsScoreGeter*>(geter.get()), nullptr);
    // The same pointer comes back, so reading twice does not make a second default.
    EXPECT_EQ(StarsScoreHelper::iGeter(), geter) << "the default is kept once made";
}

TEST_F(StarsMainGameScriptTest, DieStoresTheRawScoreAndLoadsTheOutro) {
    WordGame& game = play();
    ask(game, {{"mar", true}});
    ask(game, {{"pară", false}, {"mar", true}});
    ask(game, {{"mar", true}});
    game.die();
    EXPECT_TRUE(game.gameIsDead);
    // Two of three questions are good: 66.7 rounds to 67. LastScore keeps this raw value, while
    // the log line shows the 75 stars it maps to.
    EXPECT_EQ(StarsScoreHelper::LastScore, 67);
    EXPECT_EQ(logCount("GAME DONE WITH SCORE: 75 out of 100, should load outro screen"), 1);
    ASSERT_TRUE(driver.waitScene("Outro", 2));
}

// The int changes nothing but the warning; score, log line and scene change are those of die().
TEST_F(StarsMainGameScriptTest, DieWithAStateWarnsAndEndsLikeDie) {
    WordGame& game = play();
    ask(game, {{"mar", true}});
    game.die(5);
    EXPECT_EQ(logCount("Use die() without int param isntead!"), 1);
    EXPECT_EQ(StarsScoreHelper::LastScore, 100);
    EXPECT_EQ(logCount("GAME DONE WITH SCORE: 100 out of 100, should load outro screen"), 1);
    ASSERT_TRUE(driver.waitScene("Outro", 2));
}

TEST_F(StarsMainGameScriptTest, AnExerciseWithoutQuestionsScoresZero) {
    // A value other than 0 shows that die() really stores the score and does not just leave the
    // old one.
    StarsScoreHelper::LastScore = 55;
    play().die();
    EXPECT_EQ(StarsScoreHelper::LastScore, 0);
    EXPECT_EQ(StarsScoreHelper::GetScore(), 0);
    ASSERT_TRUE(driver.waitScene("Outro", 2));
}

TEST_F(StarsMainGameScriptTest, MoreGoodAnswersThanQuestionsStoresNothingAndStays) {
    StarsScoreHelper::LastScore = 55;
    WordGame& game = play();
    ask(game, {{"mar", true}});
    // Set by hand to 2 good answers for one question, a state in which no sensible percentage
    // exists.
    game.goodAnswerCount = 2;
    game.die();
    EXPECT_EQ(logCount("Something went wrong! Correct answer count cannot be bigger than the number of questions asked!"), 1);
    // The earlier score survives, and the five frames below give a wrongly started change to Outro
    // time to show.
    EXPECT_EQ(StarsScoreHelper::LastScore, 55);
    driver.step(5);
    EXPECT_EQ(activeScene(), "Game");
}

} // namespace
} // namespace OzaUtils::test
