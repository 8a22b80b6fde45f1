/*
 * Changes the subscriber list from inside handlers, throws from one and destroys the owner of
 * another, then checks who was called. Handlers run synchronously inside raise, in order of
 * subscription, so counters and strings can be compared right after it.
 */
#include "support/Probe.h"

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

TEST(EventTest, HandlersRunInOrderAndUnsubscribingDuringARaiseTakesEffectAtOnce) {
    engine::Event<int> event;
    std::vector<std::string> seen;
    // Declared first because the first handler refers to both; zero serves as not subscribed yet.
    engine::SubscriptionId second = 0, added = 0;
    event.subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        event.unsubscribe(second);  // removed before its turn: not called
        // A handler added during a raise waits for the next one, hence no "added 1" below; the
        // test on zero keeps the second raise from adding another.
        if (!added) added = event.subscribe([&](int w) { seen.push_back("added " + std::to_string(w)); });
    });
    second = event.subscribe([&](int) { seen.push_back("second"); });
    event.subscribe([&](int v) { seen.push_back("third " + std::to_string(v)); });

    event.raise(1);
    EXPECT_THAT(seen, ElementsAre("first 1", "third 1"));
    seen.clear();
    event.raise(2);
    EXPECT_THAT(seen, ElementsAre("first 2", "third 2", "added 2"));
}

TEST(EventTest, HandlerMayUnsubscribeItself) {
    engine::Event<> event;
    int calls = 0;
    engine::SubscriptionId self = 0;
    self = event.subscribe([&] {
        ++calls;
        event.unsubscribe(self);
    });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.hasSubscribers());
}

TEST(EventTest, SubscriptionTiedToAComponentEndsWithIt) {
    engine::Runtime runtime;
    auto* owner = engine::GameObject::create("Listener")->addComponent<test::Probe>();
    engine::Event<> event;
    int calls = 0;
    event.subscribe([&] { ++calls; }, *owner);
    event.raise();
    // No unsubscribe call is needed, and no frame has to run, for the handler to go.
    engine::destroyImmediate(&owner->gameObject());
    EXPECT_FALSE(event.hasSubscribers());
    event.raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    engine::Event<> event;
    std::string error;
    int id = engine::Log::addObserver([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) error = text;
    });
    int calls = 0;
    // Subscribed first, so that the second handler's call proves the exception did not cut the
    // raise short.
    event.subscribe([] { throw std::runtime_error("handler broke"); });
    event.subscribe([&] { ++calls; });
    event.raise();
    engine::Log::removeObserver(id);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(error.find("handler broke"), std::string::npos);
}

} // namespace
