/*
 * Drives a runtime frame by frame with chosen durations and compares the order in which Probe
 * components were notified. Within a frame the order is Start for new components, FixedUpdate as
 * often as the accumulated time allows, Update, then LateUpdate; Awake and OnEnable come earlier,
 * inside addComponent on an active object. Tests clear calls() between phases to compare one phase
 * at a time, and use callsOf to keep just the named notifications.
 */
#include "support/Probe.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using test::calls;
using test::Probe;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    engine::Runtime runtime;
};

TEST_F(LifecycleTest, NotificationsFollowTheDocumentedOrder) {
    // Equal to the first frame's length, so that frame runs exactly one fixed step.
    engine::Time::setFixedDeltaTime(0.02);
    auto* go = engine::GameObject::create("A");
    go->addComponent<Probe>();
    EXPECT_THAT(calls(), ElementsAre("A.Awake", "A.OnEnable"));

    calls().clear();
    runtime.runFrame(0.02);
    EXPECT_THAT(calls(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));

    calls().clear();
    runtime.runFrame(0.05);  // long frame: two fixed steps, 0.01 carried over
    EXPECT_THAT(calls(), ElementsAre("A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"));

    calls().clear();
    runtime.runFrame(0.005);  // 0.015 accumulated: no fixed step
    EXPECT_THAT(calls(), ElementsAre("A.Update", "A.LateUpdate"));

    calls().clear();
    runtime.shutdown();
    EXPECT_THAT(calls(), ElementsAre("A.OnApplicationQuit", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    auto* go = engine::GameObject::create("A");
    // Must precede addComponent, which would otherwise run Awake and OnEnable at once.
    go->setActive(false);
    go->addComponent<Probe>();
    runtime.runFrame(0.02);
    EXPECT_TRUE(calls().empty());

    go->setActive(true);
    runtime.runFrame(0.02);
    EXPECT_THAT(test::callsOf({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    auto* go = engine::GameObject::create("A");
    auto* probe = go->addComponent<Probe>();
    probe->setEnabled(false);
    // addComponent had already enabled it, so switching it off leaves a matching OnDisable.
    EXPECT_THAT(calls(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
    calls().clear();
    runtime.runFrame(0.02);
    EXPECT_TRUE(calls().empty());

    probe->setEnabled(true);
    runtime.runFrame(0.02);
    // Start was held back, not skipped: it runs in the first frame in which the component is
    // enabled.
    EXPECT_THAT(test::callsOf({"OnEnable", "Start", "Update"}), ElementsAre("A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = engine::GameObject::create("P");
    auto* child = engine::GameObject::create("C", &parent->transform());
    parent->addComponent<Probe>();
    child->addComponent<Probe>();
    runtime.runFrame(0.02);
    calls().clear();

    parent->setActive(false);
    // activeInHierarchy takes the parent into account; activeSelf is the child's own flag, which
    // is why the child comes back without being set again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_THAT(calls(), ElementsAre("P.OnDisable", "C.OnDisable"));
    calls().clear();
    runtime.runFrame(0.02);
    EXPECT_TRUE(calls().empty());

    parent->setActive(true);
    // Awake does not repeat on reactivation, and the parent is notified before the child.
    EXPECT_THAT(calls(), ElementsAre("P.OnEnable", "C.OnEnable"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenForObjectsMadeDuringStart) {
    struct Spawner : engine::Component {
        // Spawner is no Probe and records nothing, so the lists below hold the spawned object's
        // calls alone.
        void Start() override { engine::GameObject::create("Spawned")->addComponent<Probe>(); }
    };
    engine::GameObject::create("S")->addComponent<Spawner>();
    runtime.runFrame(0.02);
    // An object made during Start is still started in the same frame, before its first Update.
    EXPECT_THAT(test::callsOf({"Start", "Update"}), ElementsAre("Spawned.Start", "Spawned.Update"));
    calls().clear();
    runtime.runFrame(0.02);
    EXPECT_THAT(test::callsOf({"Start", "Update"}), ElementsAre("Spawned.Update"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    auto* a = engine::GameObject::create("A")->addComponent<Probe>();
    runtime.runFrame(0.02);
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        engine::GameObject::create("B")->addComponent<Probe>();
    };
    calls().clear();
    runtime.runFrame(0.02);
    EXPECT_THAT(test::callsOf({"Start", "Update"}), ElementsAre("A.Update"));
    calls().clear();
    runtime.runFrame(0.02);
    // Starts run ahead of Updates across objects, so B.Start precedes A.Update although A is
    // older.
    EXPECT_THAT(test::callsOf({"Start", "Update"}), ElementsAre("B.Start", "A.Update", "B.Update"));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithTheObjectAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    int id = engine::Log::addObserver([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    auto* parent = engine::GameObject::create("Board");
    auto* thrower = engine::GameObject::create("Faulty", &parent->transform())->addComponent<Probe>();
    // Created after the faulty object, so its Update shows that the loop went on past the
    // exception.
    engine::GameObject::create("After")->addComponent<Probe>();
    thrower->onUpdate = [] { throw std::runtime_error("boom"); };
    calls().clear();
    runtime.runFrame(0.02);
    engine::Log::removeObserver(id);
    // The call is recorded although the callback throws, and the faulty component keeps its
    // LateUpdate.
    EXPECT_THAT(test::callsOf({"Update", "LateUpdate"}),
                ElementsAre("Faulty.Update", "After.Update", "Faulty.LateUpdate", "After.LateUpdate"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Update of 'Board/Faulty'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    engine::Time::setTimeScale(0.5);
    runtime.runFrame(0.1);
    runtime.runFrame(0.1);
    // Two frames of 0.1 s at half speed: 0.05 s each, 0.1 s in total.
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.1);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 0.2);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 0.05);
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

} // namespace
