/*
 * Follows the record of the main thread from unknown to set, and reads the platform log to see
 * what is reported on the way. Creating a tracker records the creating thread if none is known;
 * later trackers only report.
 */
#include "OzaUtils/Common/ThreadTracker/EngineThreadTracker.h"

#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <thread>

namespace tracker_test {
using OzaUtils::Common::ThreadTracker::EngineThreadTracker;
using engine::LogLevel;

// One sequence: the main thread can be recorded only once per process.
TEST(EngineThreadTrackerTest, RecordsTheFirstThreadAndReportsLaterTrackers) {
    engine::test::TempFolder root;
    engine::Paths::setRootOverride(root.path());
    OzaUtils::test::PlatformLogRecorder platform;

    // This must come before the first tracker exists, since the record lasts for the whole
    // process.
    EXPECT_TRUE(EngineThreadTracker::IsMainThread()) << "unknown main thread answers true";
    ASSERT_EQ(platform.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(platform.texts(LogLevel::Warning)[0].find("main thread is unknown"), std::string::npos);

    EngineThreadTracker first;
    EXPECT_TRUE(EngineThreadTracker::IsMainThread());
    // Starts as true so that a thread that never answered would fail the test. The join makes it
    // safe to read afterwards.
    bool answeredElsewhere = true;
    std::thread([&] { answeredElsewhere = EngineThreadTracker::IsMainThread(); }).join();
    EXPECT_FALSE(answeredElsewhere);

    // Drops earlier lines so that the counts below belong to the later trackers.
    platform.clear();
    EngineThreadTracker again;
    ASSERT_EQ(platform.texts(LogLevel::Info).size(), 1u);
    EXPECT_NE(platform.texts(LogLevel::Info)[0].find("added more than once"), std::string::npos);

    // A repeat on the same thread is an info line; one from another thread is an error.
    std::thread([] { EngineThreadTracker elsewhere; }).join();
    ASSERT_EQ(platform.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(platform.texts(LogLevel::Error)[0].find("different thread"), std::string::npos);
    EXPECT_TRUE(EngineThreadTracker::IsMainThread()) << "the first thread stays the main thread";
    engine::Paths::setRootOverride({});
}

} // namespace tracker_test
