/*
 * Checks the shuffle, replay, comparison and text helpers of ArrayUtils against real containers.
 * The shuffle tests seed the engine's random generator first, so the swaps can be predicted and
 * repeated. A shuffle records its draws in process-wide state, and the same-order calls read that
 * record, so a shuffle of equal length has to come before each replay. The death test therefore
 * runs its replays in child processes, where no earlier test has left a record behind.
 */
#include "OzaUtils/GameUtil/ArrayUtils.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"

#include "engine/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace array_utils_test {

using OzaUtils::GameUtil::ArrayUtils;

TEST(ArrayUtilsTest, ShuffleSwapsEachPositionWithADrawFromTheWholeArray) {
    // The exact swap sequence: position i with j drawn in [0, n), i = 0 .. n-1.
    engine::Random::seed(99);
    std::vector<int> expectedDraws;
    for (int i = 0; i < 6; ++i) expectedDraws.push_back(engine::Random::range(0, 6));
    std::vector<int> expected{0, 1, 2, 3, 4, 5};
    // The swaps build on each other, so their order matters: if the first draw were 3, the array
    // would become 3,1,2,0,4,5 before position 1 is handled.
    for (int i = 0; i < 6; ++i) std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(expectedDraws[static_cast<std::size_t>(i)])]);

    // Seeding again with the same value makes randomize receive the six draws already collected;
    // one extra or missing draw inside it would break the comparison.
    engine::Random::seed(99);
    std::vector<int> shuffled{0, 1, 2, 3, 4, 5};
    ArrayUtils::randomize(shuffled);
    EXPECT_EQ(shuffled, expected);
    ASSERT_TRUE(ArrayUtils::lastOrder().has_value());
    // The recorded order is the list of drawn swap partners, not the resulting permutation.
    EXPECT_EQ(*ArrayUtils::lastOrder(), expectedDraws);
}

TEST(ArrayUtilsTest, AParallelArrayReplaysTheLastShuffle) {
    engine::Random::seed(4);
    std::array<std::string, 4> pictures{"mar", "para", "prun", "nuca"};
    std::array<std::string, 4> sounds{"mar.wav", "para.wav", "prun.wav", "nuca.wav"};
    // Neither array is restored between rounds, so each replay starts from an already shuffled
    // state. The pairs hold because both arrays go through the same swaps.
    for (int round = 0; round < 10; ++round) {
        ArrayUtils::randomize(pictures);
        ArrayUtils::randomizeSameOrder(sounds);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sounds[i], pictures[i] + ".wav");
    }
    // The copies are taken while pictures and sounds still match, which gives the list variants a
    // paired starting point.
    std::vector<std::string> list(pictures.begin(), pictures.end());
    std::vector<std::string> listSounds(sounds.begin(), sounds.end());
    ArrayUtils::randomizeList(list);
    ArrayUtils::randomizeListSameOrder(listSounds);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(listSounds[i], list[i] + ".wav");
}

TEST(ArrayUtilsTest, ReplayOnAnotherLengthIsRefusedAndLeavesTheArrayAlone) {
    std::vector<int> four{1, 2, 3, 4};
    ArrayUtils::randomize(four);
    std::array<int, 3> three{7, 8, 9};
    try {
        ArrayUtils::randomizeSameOrder(three);
        // Reached only when the replay does not throw, so a missing exception fails the test.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The given array needs to be same length as previously randomized array!");
    }
    // The length is checked before the first swap, so a refused array keeps its order.
    EXPECT_EQ(three, (std::array<int, 3>{7, 8, 9}));
    std::vector<int> list{7, 8, 9};
    try {
        ArrayUtils::randomizeListSameOrder(list);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The given list needs to be same length as previously randomized list!");
    }
}

TEST(ArrayUtilsTest, ComparisonsIntersectionConcatenationAndText) {
    using V = std::vector<int>;
    // With equal lengths, it is enough that 1, 2 and 2 each occur in the second array; repeats are
    // not counted and the unmatched 3 does not matter.
    EXPECT_TRUE(ArrayUtils::compareArrays(V{1, 2, 2}, V{2, 1, 3}));
    EXPECT_FALSE(ArrayUtils::compareArrays(V{1, 2, 4}, V{2, 1, 3}));
    EXPECT_FALSE(ArrayUtils::compareArrays(V{1, 2}, V{1, 2, 2}));
    EXPECT_TRUE(ArrayUtils::compareArrays(V{}, V{}));
    EXPECT_FALSE(ArrayUtils::compareOrderedArrays(V{1, 2}, V{2, 1}));
    EXPECT_TRUE(ArrayUtils::compareOrderedArrays(V{}, V{}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(V{}));
    EXPECT_TRUE(ArrayUtils::hasDuplicates(V{3, 1, 3}));
    // Duplicates of the first array survive: both 2s are kept although the second array holds one.
    EXPECT_THAT(ArrayUtils::getCommonElements(V{1, 2, 2, 5}, V{2, 5}), ::testing::ElementsAre(2, 2, 5));
    EXPECT_THAT(ArrayUtils::Concat(V{1}, V{2, 3}), ::testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(ArrayUtils::ArrayToString(V{1, 2, 3}), "1,2,3");
    EXPECT_EQ(ArrayUtils::ArrayToString(V{1, 2, 3}, " | "), "1 | 2 | 3");
    OzaUtils::test::PlatformLogRecorder log;
    ArrayUtils::printList(std::vector<std::string>{"ana", "are"});
    EXPECT_EQ(log.count("ana,are"), 1);
}

} // namespace array_utils_test

namespace array_utils_test {

// The last shuffle is process-wide: a fresh process (the thread-safe death-test style re-runs
// the program) is the only place where no shuffle has happened yet.
TEST(ArrayUtilsDeathTest, ReplayBeforeAnyShuffleIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 means the expected message, 2 a different message and 3 no exception, so the
    // parent can tell the outcomes apart.
    auto replayFails = [](auto replay, const char* expected) {
        try {
            replay();
        } catch (const std::logic_error& e) {
            std::exit(std::string(e.what()) == expected ? 0 : 2);
        }
        std::exit(3);
    };
    EXPECT_EXIT(replayFails([] { std::vector<int> a{1, 2}; ArrayUtils::randomizeSameOrder(a); },
                            "You need to use randomize first to use randomizeSameOrder!"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(replayFails([] { std::vector<int> a{1, 2}; ArrayUtils::randomizeListSameOrder(a); },
                            "You need to use randomize first to use randomizeListSameOrder!"),
                ::testing::ExitedWithCode(0), "");
}

} // namespace array_utils_test
