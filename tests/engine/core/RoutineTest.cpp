/*
 * Runs coroutines on a component and checks the frame in which they resume. Host writes marks such
 * as flag@3, a text and the frame count, and also marks its LateUpdate, so one list shows both the
 * frame and the place within it. Waits on time, frames and conditions resume before LateUpdate,
 * EndOfFrame after it. Later tests cover the ways a routine ends, by stopping, deactivation,
 * destruction or an exception, and the last two cover calls by operation name.
 */
#include "support/Probe.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class Host : public engine::Component {
public:
    std::vector<std::string> events;

    void mark(const std::string& what) { events.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

    engine::Routine seconds() {
        mark("begin");
        co_await engine::WaitSeconds{0.125};
        mark("after 0.125 s");
        co_await engine::NextFrame{};
        mark("next frame");
    }
    engine::Routine unscaled() {
        co_await engine::WaitUnscaledSeconds{0.0625};
        mark("unscaled");
    }
    // The reference is kept in the coroutine frame, so the caller's flag has to outlive the
    // routine.
    engine::Routine until(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        mark("flag");
    }
    engine::Routine endOfFrame() {
        co_await engine::EndOfFrame{};
        mark("end of frame");
    }
    engine::Routine forever() {
        for (;;) {
            mark("tick");
            co_await engine::NextFrame{};
        }
    }
    engine::Routine nested() {
        engine::RoutineHandle inner = startRoutine(seconds());
        // Waiting on a handle resumes in the frame after the inner routine ends, not in the same
        // one.
        co_await inner;
        mark("inner done");
    }
    // The log belongs to the test, because replaceScene destroys this Host while its coroutine is
    // still running; after that call no member may be touched.
    engine::Routine replacesItsOwnScene(std::vector<std::string>& log) {
        co_await engine::NextFrame{};
        engine::Runtime::current().replaceScene("Elsewhere", {});
        log.push_back("went on after its object was destroyed");
        co_await engine::NextFrame{};
        log.push_back("resumed again");
    }
    engine::Routine failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }
    void LateUpdate() override { mark("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerTestComponents(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.runFrame(1.0 / 32);  // exact in binary, so waits land on known frames
    }
    engine::Runtime runtime;
    // Built after runtime, since members initialise in declaration order; swapped, the object
    // would be created before its runtime exists.
    Host* host = engine::GameObject::create("Host")->addComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitThenResumesWhenGameTimeHasPassed) {
    host->startRoutine(host->seconds());
    // The frame count is still 0: the body up to its first wait ran inside startRoutine.
    EXPECT_THAT(host->events, ElementsAre("begin@0"));
    // Three frames are 0.09375 s, still short of 0.125.
    step(3);
    EXPECT_EQ(host->events.size(), 1u + 3u);  // begin + three LateUpdates
    host->events.clear();
    step(2);  // 0.125 s is frame 4, the next frame is 5
    EXPECT_THAT(host->events, ElementsAre("after 0.125 s@4", "late@4", "next frame@5", "late@5"));
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
    // Game time now stands still, so a scaled wait would never end; two frames are 0.0625 s of
    // unscaled time.
    engine::Time::setTimeScale(0);
    host->startRoutine(host->unscaled());
    step(2);
    EXPECT_THAT(host->events, ::testing::Contains("unscaled@2"));
}

TEST_F(RoutineTest, ConditionEndOfFrameAndNestedRoutines) {
    bool flag = false;
    host->startRoutine(host->until(flag));
    host->startRoutine(host->endOfFrame());
    step(2);
    flag = true;
    step(1);
    EXPECT_THAT(host->events, ElementsAre("late@1", "end of frame@1", "late@2", "flag@3", "late@3"));

    host->events.clear();
    auto outer = host->startRoutine(host->nested());
    step(7);  // inner: 0.125 s from frame 3 is frame 7, its next frame 8; the outer sees it done on 9
    EXPECT_THAT(host->events, ElementsAre("begin@3", "late@4", "late@5", "late@6", "after 0.125 s@7", "late@7",
                                          "next frame@8", "late@8", "inner done@9", "late@9", "late@10"));
    EXPECT_TRUE(outer.isDone());
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationEndRoutines) {
    auto a = host->startRoutine(host->forever());
    auto b = host->startRoutine(host->forever());
    step(1);
    host->stopRoutine(a);
    EXPECT_TRUE(a.isDone());
    EXPECT_FALSE(b.isDone());
    // Ends b within the call; no frame has to run.
    host->gameObject().setActive(false);
    EXPECT_TRUE(b.isDone());
    host->gameObject().setActive(true);
    host->events.clear();
    step(2);
    // No tick marks: activating the object again does not bring its routines back.
    EXPECT_THAT(host->events, ElementsAre("late@2", "late@3"));

    auto c = host->startRoutine(host->forever());
    host->stopAllRoutines();
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(runtime.routines().runningCount(), 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
    auto handle = host->startRoutine(host->forever());
    engine::destroyImmediate(host);
    step(1);
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(runtime.routines().runningCount(), 0);
}

TEST_F(RoutineTest, RoutineThatReplacesItsOwnSceneEndsAtItsNextWait) {
    std::vector<std::string> log;
    auto handle = host->startRoutine(host->replacesItsOwnScene(log));
    // Frame 1 replaces the scene and reaches the second wait, where the routine ends; frames 2 and
    // 3 would show it resuming.
    step(3);
    EXPECT_THAT(log, ElementsAre("went on after its object was destroyed"));
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(runtime.routines().runningCount(), 0);
    EXPECT_EQ(runtime.activeSceneName(), "Elsewhere");
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    host->gameObject().setActive(false);
    auto handle = host->startRoutine(host->forever());
    EXPECT_TRUE(handle.isDone());
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    std::string error;
    int id = engine::Log::addObserver([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) error = text;
    });
    auto failing = host->startRoutine(host->failing());
    auto other = host->startRoutine(host->forever());
    // The exception comes in frame 1; the second frame shows that the other routine survives it.
    step(2);
    engine::Log::removeObserver(id);
    EXPECT_TRUE(failing.isDone());
    EXPECT_FALSE(other.isDone());
    EXPECT_NE(error.find("routine failed"), std::string::npos);
    EXPECT_NE(error.find("Host"), std::string::npos);
}

TEST_F(RoutineTest, DelayedAndRepeatedCallsByNameWithCancel) {
    auto* probe = engine::GameObject::create("P")->addComponent<test::Probe>();
    // Both calls are pending under one name: at 1/32 s a frame they fall due on frame 2 and on
    // frames 4 and 8.
    probe->invoke("Tick", 0.0625);
    probe->invokeRepeating("Tick", 0.125, 0.125);
    EXPECT_TRUE(probe->isInvoking("Tick"));
    step(1);
    EXPECT_EQ(probe->counter, 0);
    step(1);  // 0.0625 s: the single call
    EXPECT_EQ(probe->counter, 1);
    step(2);  // 0.125 s: first repeat
    EXPECT_EQ(probe->counter, 2);
    step(4);  // 0.25 s: second repeat
    EXPECT_EQ(probe->counter, 3);
    // Cancels by name; the ten frames below are 0.3125 s, time enough for two more repeats.
    probe->cancelInvoke("Tick");
    EXPECT_FALSE(probe->isInvoking("Tick"));
    step(10);
    EXPECT_EQ(probe->counter, 3);
}

TEST_F(RoutineTest, InvokingAnUnknownOperationIsAnError) {
    bool logged = false;
    int id = engine::Log::addObserver([&](engine::LogLevel, std::string_view text) {
        logged |= text == "Trying to Invoke method: Probe.Nope couldn't be called.";
    });
    auto* probe = engine::GameObject::create("P")->addComponent<test::Probe>();
    // The name is checked in this call, so the error is logged without a frame being run.
    probe->invoke("Nope", 0);
    engine::Log::removeObserver(id);
    EXPECT_TRUE(logged);
    EXPECT_FALSE(probe->isInvoking("Nope"));
}

} // namespace
