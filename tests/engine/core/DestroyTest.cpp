/*
 * Separates three moments in an object's end: being marked, being notified, and having its memory
 * released. Probe components write their notifications as Name.Call into the list behind calls(),
 * and the tests compare that list after running frames by hand. destroy acts at the end of a
 * frame, destroyImmediate within the call, and a Ref reads as gone from that point on.
 */
#include "support/Probe.h"

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using test::calls;
using test::Probe;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    // The list is shared between tests, so entries of an earlier one would spoil the comparison.
    void SetUp() override { calls().clear(); }
    engine::Runtime runtime;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
    auto* victim = engine::GameObject::create("Victim");
    victim->addComponent<Probe>();
    auto* killer = engine::GameObject::create("Killer")->addComponent<Probe>();
    runtime.runFrame(0.02);
    // Set after a first frame, so Start is already behind both objects and the mark falls inside
    // the second frame's Update.
    killer->onUpdate = [&] { engine::destroy(victim); };
    calls().clear();
    runtime.runFrame(0.02);
    // The victim still gets its LateUpdate in the frame it was marked.
    EXPECT_THAT(test::callsOf({"LateUpdate", "OnDestroy"}),
                ElementsAre("Victim.LateUpdate", "Killer.LateUpdate", "Victim.OnDestroy"));
    EXPECT_EQ(engine::GameObject::find("Victim"), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyCountsGameTime) {
    auto* go = engine::GameObject::create("Later");
    engine::Ref<engine::GameObject> ref(go);
    engine::destroy(go, 0.1);
    // Four frames make 0.08 s, short of 0.1; the fifth reaches it.
    for (int i = 0; i < 4; ++i) runtime.runFrame(0.02);
    EXPECT_TRUE(ref);
    runtime.runFrame(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyImmediateNotifiesTheWholeTreeAtOnce) {
    auto* parent = engine::GameObject::create("P");
    auto* child = engine::GameObject::create("C", &parent->transform());
    parent->addComponent<Probe>();
    child->addComponent<Probe>();
    calls().clear();
    engine::destroyImmediate(parent);
    // Parent before child, with the parent both disabled and destroyed before the child is
    // touched.
    EXPECT_THAT(calls(), ElementsAre("P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"));
    EXPECT_EQ(runtime.liveObjectCount(), 0);
}

TEST_F(DestroyTest, WeakHandlesReadAsGoneAndCallingThroughThemThrows) {
    auto* go = engine::GameObject::create("A");
    auto* probe = go->addComponent<Probe>();
    engine::Ref<engine::GameObject> objectRef(go);
    engine::Ref<Probe> probeRef(probe);
    engine::Ref<engine::Component> baseRef = probeRef;
    ASSERT_TRUE(objectRef && probeRef && baseRef);
    EXPECT_EQ(baseRef.get(), probe);

    engine::destroyImmediate(go);
    runtime.runFrame(0.02);  // memory is released here
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    // get answers null for a gone target, while the arrow operator throws.
    EXPECT_THROW(probeRef->Tick(), engine::GoneError);
    EXPECT_TRUE(probeRef == engine::Ref<Probe>());
}

TEST_F(DestroyTest, DestroyingOnlyAComponentKeepsTheObject) {
    auto* go = engine::GameObject::create("A");
    auto* probe = go->addComponent<Probe>();
    engine::Ref<Probe> ref(probe);
    engine::destroy(probe);
    runtime.runFrame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);
    EXPECT_EQ(engine::GameObject::find("A"), go);
}

TEST_F(DestroyTest, GoneHandleInsideUpdateIsCaughtAndLogged) {
    bool logged = false;
    int id = engine::Log::addObserver([&](engine::LogLevel, std::string_view text) {
        logged |= text.find("has been destroyed") != std::string_view::npos;
    });
    auto* target = engine::GameObject::create("Target")->addComponent<Probe>();
    engine::Ref<Probe> ref(target);
    auto* user = engine::GameObject::create("User")->addComponent<Probe>();
    user->onUpdate = [ref] { ref->Tick(); };
    // The target is gone before the first Update, so the handle throws inside the callback; the
    // second frame shows that the runtime carries on.
    engine::destroyImmediate(&target->gameObject());
    runtime.runFrame(0.02);
    runtime.runFrame(0.02);
    engine::Log::removeObserver(id);
    EXPECT_TRUE(logged);
}

} // namespace
