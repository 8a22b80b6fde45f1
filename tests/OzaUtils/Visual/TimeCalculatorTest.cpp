/*
 * Checks that a calculator built from one reference move, given as a distance or two points plus a
 * time, returns times at that same speed and refuses a zero distance or time.
 */
#include "OzaUtils/Visual/TimeCalculator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace OzaUtils::Visual {
namespace {

TEST(TimeCalculatorTest, KeepsTheSpeedOfItsReferenceMove) {
    // 10 units in 2 s is speed 5, so 25 units take 5 s and 5 units take 1 s.
    const TimeCalculator byDistance(10, 2);
    EXPECT_FLOAT_EQ(byDistance.calcTime(25), 5);
    EXPECT_FLOAT_EQ(byDistance.calcTime({0, 0, 0}, {0, -5, 0}), 1);
    const TimeCalculator byPoints({0, 20, 0}, {0, -200, 0}, 0.5f);
    EXPECT_FLOAT_EQ(byPoints.Distance(), 220);
    EXPECT_FLOAT_EQ(byPoints.calcTime(110), 0.25f);
}

TEST(TimeCalculatorTest, ZeroDistanceOrTimeIsRefused) {
    for (auto [distance, time] : {std::pair{0.0f, 1.0f}, std::pair{3.0f, 0.0f}}) {
        try {
            TimeCalculator(distance, time);
            ADD_FAILURE() << distance << " in " << time;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Distance and/or time cannot be 0");
        }
    }
    // Identical points give distance 0.
    EXPECT_THROW(TimeCalculator({1, 1, 0}, {1, 1, 0}, 1), std::invalid_argument);
}

} // namespace
} // namespace OzaUtils::Visual
