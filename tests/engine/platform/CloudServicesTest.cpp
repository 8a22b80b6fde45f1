/*
 * Checks the start-up states of the cloud services and the settings kept by the analytics and
 * crash reporting classes. initialize() only queues its completion, so a service moves from
 * Initializing to its final state when the main-thread queue is drained. The return value of
 * drain(), the number of queued calls it ran, shows whether a start was queued at all.
 */
#include "engine/platform/Analytics.h"
#include "engine/platform/CloudServices.h"
#include "engine/platform/CrashReporter.h"

#include "engine/core/MainThreadQueue.h"

#include "LogCapture.h"
#include "MainThreadQueueTest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using State = CloudServices::State;

using CloudServicesTest = test::MainThreadQueueTest;

TEST_F(CloudServicesTest, StartCompletesOnTheNextDrainNotAtOnce) {
    CloudServices services;
    EXPECT_EQ(services.state(), State::Uninitialized);
    services.initialize();
    EXPECT_EQ(services.state(), State::Initializing);
    services.initialize(); // a second call while starting changes nothing
    // Two calls to initialize() must have queued a single completion.
    EXPECT_EQ(MainThreadQueue::instance().drain(), 1);
    EXPECT_EQ(services.state(), State::Initialized);
    services.initialize();
    EXPECT_EQ(MainThreadQueue::instance().drain(), 0) << "an initialized service does not start again";
    EXPECT_EQ(services.state(), State::Initialized);
}

TEST_F(CloudServicesTest, RequestedFailureEndsAsFailedAndAllowsARetry) {
    test::LogCapture log;
    CloudServices services;
    services.failNextStart("no network");
    services.initialize();
    MainThreadQueue::instance().drain();
    EXPECT_EQ(services.state(), State::Failed);
    EXPECT_EQ(log.find(LogLevel::Error, "start-up failed: no network").size(), 1u);

    // Failed is not final: a new initialize() goes through Initializing again.
    services.initialize();
    EXPECT_EQ(services.state(), State::Initializing);
    MainThreadQueue::instance().drain();
    EXPECT_EQ(services.state(), State::Initialized) << "the failure applied to one start only";
}

TEST_F(CloudServicesTest, DestroyedServicesLeaveNoDanglingCompletion) {
    {
        CloudServices services;
        services.initialize();
    }
    // The queued completion still runs and is counted, but it must not touch the destroyed object.
    // The shared instance is checked as well, since it must not be started in its place.
    EXPECT_EQ(MainThreadQueue::instance().drain(), 1);
    EXPECT_EQ(toString(CloudServices::instance().state()), std::string("Uninitialized"));
}

TEST(Analytics, SwitchesAreKept) {
    test::LogCapture log;
    // The switches are static, so these first checks need a process in which nothing has changed
    // them yet.
    EXPECT_TRUE(Analytics::enabled());
    EXPECT_TRUE(Analytics::startOnLaunch());
    Analytics::setEnabled(false);
    Analytics::setStartOnLaunch(false);
    EXPECT_FALSE(Analytics::enabled());
    EXPECT_FALSE(Analytics::startOnLaunch());
    EXPECT_EQ(log.find(LogLevel::Info, "Analytics: disabled").size(), 1u);
    Analytics::setEnabled(true);
    EXPECT_TRUE(Analytics::enabled());
}

TEST(CrashReporter, UserMetadataIsKeptReplacedAndLogged) {
    test::LogCapture log;
    EXPECT_FALSE(CrashReporter::userMetadata("LOADED_SCENE"));
    CrashReporter::setUserMetadata("LOADED_SCENE", "Intro");
    CrashReporter::setUserMetadata("LOADED_SCENE", "Interface");
    CrashReporter::setUserMetadata("profile", "Ana");
    EXPECT_EQ(CrashReporter::userMetadata("LOADED_SCENE"), "Interface");
    // Compares the whole map, so the test also relies on no other metadata having been set in the
    // process.
    EXPECT_EQ(CrashReporter::allUserMetadata(),
              (std::map<std::string, std::string>{{"LOADED_SCENE", "Interface"}, {"profile", "Ana"}}));
    // The replaced value stays in the log: both writes are reported, although only the last one is
    // kept.
    EXPECT_EQ(log.find(LogLevel::Info, "user metadata LOADED_SCENE = Intro").size(), 1u);
    EXPECT_EQ(log.find(LogLevel::Info, "user metadata LOADED_SCENE = Interface").size(), 1u);
}

} // namespace
} // namespace engine
