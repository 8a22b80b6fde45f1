/*
 * Pins down how NumberRange validates its bounds, tests membership under each comparison method,
 * and lists or prints itself. Every check works on a freshly built range, so the tests share no
 * state and can run in any order.
 */
#include "OzaUtils/GameUtil/NumberRange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace number_range_test {

using OzaUtils::GameUtil::NumberRange;
using Method = NumberRange::ComparisonMethod;

TEST(NumberRangeTest, EqualBoundsAreRefused) {
    try {
        NumberRange(3, 3);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Minimum and maximum cannot be equal!");
    }
}

TEST(NumberRangeTest, VerifyHonoursEachComparisonMethod) {
    const NumberRange range(0, 10);
    struct Case {
        int nr;
        Method method;
        bool expected;
    };
    // The cases concentrate on the bounds 0 and 10, where the methods differ: 10 fails under
    // EQ_MIN_ONLY but passes under EQ and EQ_MAX_ONLY.
    const Case cases[] = {
        {10, Method::EQ_MIN_ONLY, false}, {0, Method::EQ_MIN_ONLY, true},  {10, Method::EQ, true},
        {0, Method::EQ, true},            {11, Method::EQ, false},         {0, Method::EQ_MAX_ONLY, false},
        {10, Method::EQ_MAX_ONLY, true},  {0, Method::EQ_NONE, false},     {10, Method::EQ_NONE, false},
        {5, Method::EQ_NONE, true},       {-1, Method::EQ_MIN_ONLY, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(range.verify(c.nr, c.method), c.expected) << c.nr << " method " << static_cast<int>(c.method);
    try {
        // The value 7 matches no enumerator, so verify has to throw rather than return a result.
        range.verify(1, static_cast<Method>(7));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Bad comparison method!");
    }
}

TEST(NumberRangeTest, ArrayRunsAscendingWhateverTheOrderOfTheBounds) {
    // The bounds arrive as 3 and 1, yet the array starts at the smaller one and includes both
    // ends.
    EXPECT_THAT(NumberRange(3, 1).getArray(), ::testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(NumberRange(0, 10).ToString(), "[0-10]");
    EXPECT_EQ(NumberRange().ToString(), "[0-1]");
    EXPECT_EQ(NumberRange().name(), "unnamed");
    EXPECT_EQ(NumberRange(1, 2, "terms").name(), "terms");
}

} // namespace number_range_test
