/*
 * Checks the tag filter that decides whether a logger takes an entry, through a subclass whose
 * logging methods do nothing. CanHandle compares the entry's tags with those given at
 * construction.
 */
#include "OzaUtils/Common/Logging/FilteredLogger.h"

#include "tests/OzaUtils/PlatformLogRecorder.h"

#include <gtest/gtest.h>

namespace logging_test {
using namespace OzaUtils::Common::Logging;

class AnyFilteredLogger : public FilteredLogger {
public:
    using FilteredLogger::FilteredLogger;
    void LogError(const Tags&, std::string_view) override {}
    void LogException(const Tags&, const std::exception&) override {}
    void LogWarning(const Tags&, std::string_view) override {}
    void Log(const Tags&, std::string_view) override {}
};

TEST(FilteredLoggerTest, HandlesEntriesWithOneOfItsTagsExactly) {
    const AnyFilteredLogger logger(Tags{"A"});
    struct Case {
        Tags tags;
        bool handled;
    };
    // One shared tag is enough, whatever its position. Case matters, so "a" does not match "A",
    // and an entry without tags is not handled.
    const Case cases[] = {{{"B", "A"}, true}, {"A", true}, {"a", false}, {{}, false}, {{"B", "C"}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(logger.CanHandle(c.tags, false), c.handled) << c.tags.size();
        EXPECT_EQ(logger.CanHandle(c.tags, true), c.handled) << "captures are filtered the same way";
    }
}

TEST(FilteredLoggerTest, WithoutTagsItHandlesNothingAndSaysSo) {
    OzaUtils::test::PlatformLogRecorder platform;
    // An empty tag set is accepted at construction but reported, since such a logger would stay
    // silent.
    const AnyFilteredLogger logger{Tags{}};
    EXPECT_EQ(platform.count("You created a FilteredLogger that can handle no tags!"), 1);
    EXPECT_FALSE(logger.CanHandle("A", false));
}

} // namespace logging_test
