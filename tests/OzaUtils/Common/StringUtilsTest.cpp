#include "OzaUtils/Common/StringUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace common_test {
using OzaUtils::Common::ScreenResolution;
using OzaUtils::Common::StringUtils;

TEST(StringUtilsTest, ResolutionTextRoundTrips) {
    EXPECT_EQ(StringUtils::resolutionToString({1024, 768}), "1024x768");
    EXPECT_EQ(StringUtils::stringToResolution("1280x720"), (ScreenResolution{1280, 720}));
}

TEST(StringUtilsTest, MalformedResolutionsAreRejected) {
    for (const char* text : {"1x2x3", "1280", "-1x720", "1280x-1", "x720", "abcx720", ""}) {
        try {
            StringUtils::stringToResolution(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768");
        }
    }
}

} // namespace common_test
