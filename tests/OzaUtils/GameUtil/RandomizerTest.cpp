/*
 * Exercises Randomizer together with the rules that decide which values it may still return. A
 * draw asks the rule for an unblocked value and blocks it, so the rule carries the state of the
 * cycle between draws. When the rule runs out, the randomizer either resets it and logs this, or
 * throws. The fixture seeds the generator and records the log, which is how automatic resets and
 * fallback values become visible.
 */
#include "OzaUtils/GameUtil/Randomizer.h"
#include "OzaUtils/GameUtil/RandomizerRules/DefaultRandomRule.h"
#include "OzaUtils/GameUtil/RandomizerRules/SemiRandom.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"

#include "engine/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace randomizer_test {

using namespace OzaUtils::GameUtil;
using OzaUtils::test::PlatformLogRecorder;
using ::testing::UnorderedElementsAre;

class RandomizerTest : public ::testing::Test {
protected:
    // A fixed seed keeps the statistical tests repeatable from run to run.
    void SetUp() override { engine::Random::seed(20240611); }
    PlatformLogRecorder log;
};

TEST_F(RandomizerTest, DefaultRuleGivesEveryIndexOncePerCycleThenResetsAutomatically) {
    const std::vector<std::string> items{"a", "b", "c", "d", "e"};
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::seed(static_cast<std::uint32_t>(seed));
        Randomizer randomizer(items, true);
        std::vector<int> cycle;
        for (int i = 0; i < 5; ++i) cycle.push_back(randomizer.getRandom());
        EXPECT_THAT(cycle, UnorderedElementsAre(0, 1, 2, 3, 4)) << "seed " << seed;
        // Using up the cycle does not reset it by itself; the reset waits for the sixth draw.
        EXPECT_EQ(log.count("No more numbers left, auto reseting!"), 0);
        const int sixth = randomizer.getRandom();
        EXPECT_GE(sixth, 0);
        EXPECT_LE(sixth, 4);
        EXPECT_EQ(log.count("No more numbers left, auto reseting!"), 1);
        // The sixth draw has already used one of the five values of the new cycle.
        EXPECT_EQ(randomizer.randomRule().getNumbersLeft(), 4);
        log.clear();
    }
}

TEST_F(RandomizerTest, ExhaustedRuleWithoutAutoResetIsAnErrorUntilReset) {
    // Both bounds count, so 3 to 7 gives exactly five draws.
    Randomizer randomizer(3, 7, false);
    for (int i = 0; i < 5; ++i) randomizer.getRandom();
    try {
        randomizer.getRandom();
        ADD_FAILURE() << "a sixth number came from a range of five";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No more numbers left, should use randomRule.Reset maybe?");
    }
    // The failed draw does not reset the rule, so the error repeats until Reset is called.
    EXPECT_THROW(randomizer.getRandom(), std::logic_error);
    randomizer.randomRule().Reset();
    const int value = randomizer.getRandom();
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 7);
}

TEST_F(RandomizerTest, DrawsWithoutRulesLeaveTheCycleAlone) {
    Randomizer randomizer(0, 2, false);
    randomizer.getRandom();
    for (int i = 0; i < 50; ++i) {
        // Passing true bypasses the rule: fifty such draws neither block a value nor run out.
        const int v = randomizer.getRandom(true);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 2);
    }
    // Three values minus the single ruled draw leaves two.
    EXPECT_EQ(randomizer.randomRule().getNumbersLeft(), 2);
}

TEST_F(RandomizerTest, SemiRandomNeverRepeatsTheValueBefore) {
    auto randomizer = Randomizer::CreateRandomizer<SemiRandom>(1, 3, false);
    std::set<int> firsts;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::seed(static_cast<std::uint32_t>(seed));
        // Reset lifts the block left by the previous round, so any of the three values can come
        // first again.
        randomizer.randomRule().Reset();
        firsts.insert(randomizer.getRandom());
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3}));
    int previous = randomizer.getRandom();
    for (int i = 0; i < 2000; ++i) {
        const int v = randomizer.getRandom();
        ASSERT_NE(v, previous) << "draw " << i;
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        previous = v;
    }
    // An error would mean that a draw had fallen back because every value was blocked.
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(RandomizerTest, ARuleThatBlocksEveryValueEndsTheDrawWithAnError) {
    // A SemiRandom over one value has nothing left for its second draw.
    auto single = Randomizer::CreateRandomizer<SemiRandom>(5, 5, false);
    EXPECT_EQ(single.getRandom(), 5);
    // The only value, 5, is blocked by the first draw, so the second returns it as a fallback and
    // logs one error.
    EXPECT_EQ(single.getRandom(), 5);
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.texts(engine::LogLevel::Error)[0], "The randomizer rule blocks every number of [5-5], returning 5");

    // A rule narrower than the randomizer: it still reports numbers left when its own range is used up.
    log.clear();
    Randomizer wide(0, 3, false);
    // The rule covers ten values and the randomizer four. After four draws the rule still has six
    // left, although 0 to 3 are all blocked.
    DefaultRandomRule narrow(0, 9);
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(wide.getRandom(narrow));
    EXPECT_THAT(drawn, UnorderedElementsAre(0, 1, 2, 3));
    EXPECT_TRUE(narrow.hasNumbersLeft());
    const int fallback = wide.getRandom(narrow);
    // The fallback is the value blocked last, which here is the fourth draw.
    EXPECT_EQ(fallback, narrow.getLastBlock());
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(RandomizerTest, TheLastValuesOfACycleAreStillUniform) {
    // Two values left out of 40: both must come, in about equal shares.
    int counts[2] = {0, 0};
    for (int trial = 0; trial < 2000; ++trial) {
        DefaultRandomRule rule(0, 39);
        // Blocking 2 to 39 leaves only 0 and 1, so the result can index counts directly. The rule
        // is rebuilt for each trial because a draw blocks its value.
        for (int v = 2; v < 40; ++v) rule.addBlock(v);
        Randomizer randomizer(0, 39, false);
        ++counts[randomizer.getRandom(rule)];
    }
    // An even split gives about 1000 each; 850 leaves wide room for chance but would catch a clear
    // bias.
    EXPECT_GT(counts[0], 850);
    EXPECT_GT(counts[1], 850);
}

TEST_F(RandomizerTest, AnEmptyCollectionGivesZero) {
    const std::vector<int> none;
    Randomizer randomizer(none, true);
    EXPECT_EQ(randomizer.getRandom(), 0);
    EXPECT_EQ(randomizer.getRandom(), 0);
    // Each draw from an empty collection finds nothing left and resets, so two draws log at least
    // twice.
    EXPECT_GE(log.count("No more numbers left, auto reseting!"), 2);
    Randomizer strict(none, false);
    EXPECT_THROW(strict.getRandom(), std::logic_error);
}

TEST(DefaultRandomRuleTest, RemovingAValueNeverDrawnChangesNothing) {
    DefaultRandomRule rule(0, 4);
    rule.addBlock(2);
    rule.addBlock(2);
    // Blocking 2 twice counts once: five values minus one leaves four.
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    rule.removeBlock(3);
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    rule.removeBlock(2);
    EXPECT_EQ(rule.getNumbersLeft(), 5);
    EXPECT_FALSE(rule.IsBlocked(2));
    // Releasing a block or resetting the rule does not erase the memory of the last blocked value.
    EXPECT_EQ(rule.getLastBlock(), 2);
    rule.addBlock(4);
    rule.Reset();
    EXPECT_EQ(rule.getNumbersLeft(), 5);
    EXPECT_EQ(rule.getLastBlock(), 4);
}

TEST(SemiRandomTest, RemoveBlockReleasesWhateverTheValue) {
    SemiRandom rule(0, 3);
    rule.addBlock(2);
    EXPECT_TRUE(rule.IsBlocked(2));
    // The argument is 0, yet the block on 2 is lifted, because this rule holds a single block and
    // ignores which value is named.
    rule.removeBlock(0);
    EXPECT_FALSE(rule.IsBlocked(2));
    EXPECT_EQ(rule.getLastBlock(), 2);
    // The count is the largest 32-bit int rather than the size of the range, so this rule does not
    // run out the way a cycle does.
    EXPECT_EQ(rule.getNumbersLeft(), 2147483647);
}

} // namespace randomizer_test
