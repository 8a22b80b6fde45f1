/*
 * Runs small scenes in fixed steps of game time and checks in which frame the event components
 * report. burst() and effect() build the scene's JSON, listen() finds the components and collects
 * the times of done events in doneAt, and runUntilStopped() gives the frame in which the particles
 * were gone. The report is expected one STEP after that frame. A test must call load() before
 * listen(), and listen() before stepping, or early events go unrecorded. The last tests cover
 * components that only pass calls on to their listeners.
 */
#include "SteppedSceneTest.h"

#include "OzaUtils/Events/ArbitraryEvent.h"
#include "OzaUtils/Events/ParticleSystemEvent.h"
#include "OzaUtils/Events/TweenCallbackHelper.h"

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace effect_events_test {

using OzaUtils::Events::ParticleSystemEvent;
using Json = nlohmann::json;

// Five still particles that live 1.2 s, emitted at once.
Json burst(Json extra = Json::object()) {
    // Equal ends of the lifetime range leave nothing to chance. Emission lasts 0.5 s and the
    // particles 1.2 s, so it is the particles that decide when the effect ends.
    Json fields = {{"duration", 0.5}, {"bursts", {{0, 5}}}, {"startLifetime", {1.2, 1.2}}, {"startSpeed", {0, 0}}};
    // Keys in extra replace those above, so a test can change a default as well as add a field.
    fields.update(extra);
    return fields;
}

Json effect(const std::string& name, const Json& particleFields, Json eventFields = Json::object()) {
    return {{"name", name},
            {"components",
             {{{"type", "ParticleSystem"}, {"fields", particleFields}},
              {{"type", "ParticleSystemEvent"}, {"fields", eventFields}}}}};
}

class ParticleSystemEventTest : public OzaUtils::test::SteppedSceneTest {
protected:
    // Records the game time of every done event of the effect.
    void listen(const std::string& name) {
        events = find<ParticleSystemEvent>(name);
        ASSERT_NE(events, nullptr);
        system = events->attachedParticleSystem();
        ASSERT_NE(system, nullptr);
        events->ParticleSystemDone.subscribe([this](ParticleSystemEvent& target) {
            EXPECT_EQ(&target, events);
            doneAt.push_back(now());
        });
    }
    // Steps until the system has no particles left; the game time of that frame.
    double runUntilStopped() {
        EXPECT_TRUE(driver.runUntil([this] { return system->isStopped(); }, 10));
        return now();
    }

    ParticleSystemEvent* events = nullptr;
    engine::ParticleSystem* system = nullptr;
    std::vector<double> doneAt;
};

TEST_F(ParticleSystemEventTest, ABurstIsDoneOnceInTheFrameAfterItsLastParticleDiedAndAgainAfterAReplay) {
    load(Json::array({effect("Sparkle", burst())}));
    listen("Sparkle");

    const double lastParticleDied = runUntilStopped();
    // The end is seen only at frame boundaries, so it may be off by up to one step.
    EXPECT_NEAR(lastParticleDied, 1.2, STEP);
    EXPECT_TRUE(doneAt.empty()) << "reported in the frame the particles died, before the check ran";
    driver.step();
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_DOUBLE_EQ(doneAt[0], lastParticleDied + STEP);
    driver.runFor(2);
    EXPECT_EQ(doneAt.size(), 1u) << "a stopped effect is done once per life";

    // Playing again arms the event anew; the step right after it sees a running effect and must
    // report nothing.
    system->play();
    driver.step();
    EXPECT_EQ(doneAt.size(), 1u);
    const double secondEnd = runUntilStopped();
    driver.step();
    ASSERT_EQ(doneAt.size(), 2u);
    EXPECT_DOUBLE_EQ(doneAt[1], secondEnd + STEP);
}

TEST_F(ParticleSystemEventTest, AnEffectThatDoesNotPlayByItselfIsNotDoneBeforeItIsPlayed) {
    load(Json::array({effect("Sparkle", burst({{"playOnAwake", false}}))}));
    listen("Sparkle");
    // The flag starts out set for an effect that does not play by itself. Otherwise the first
    // check would take its stillness for an end.
    EXPECT_TRUE(events->dispatchedDone());

    driver.runFor(3);
    EXPECT_TRUE(doneAt.empty());
    system->play();
    runUntilStopped();
    driver.step();
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleSystemEventTest, ALifeCapEndsALoopingEffectThatLongAfterItWasFirstSeenRunning) {
    // A looping system that keeps emitting never stops by itself, so only the cap of 2 can end it.
    load(Json::array({effect("Sparkle", burst({{"looping", true}, {"rateOverTime", 20}}), {{"maxLifeTime", 2}})}));
    listen("Sparkle");
    const double firstSeen = STEP;  // the first frame's check saw it playing

    driver.runUntil([this] { return !doneAt.empty(); }, 5);
    ASSERT_EQ(doneAt.size(), 1u);
    // The cap counts from the first check that saw the effect running, not from the load, so the
    // event comes at STEP + 2.
    EXPECT_DOUBLE_EQ(doneAt[0] - firstSeen, 2.0);
    EXPECT_TRUE(system->isStopped());
    // Longer than the cap, to show that it does not fire a second time.
    driver.runFor(3);
    EXPECT_EQ(doneAt.size(), 1u);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemEventTest, APausedEffectIsNeverDone) {
    load(Json::array({effect("Sparkle", burst())}));
    listen("Sparkle");
    driver.runFor(0.5);
    system->pause();

    // Only 0.7 s of the particles' life is left, so an unpaused effect would have ended well
    // within these 5 s. Paused, it keeps all five particles and is not taken for stopped.
    driver.runFor(5);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_EQ(system->particleCount(), 5);
    system->play();
    runUntilStopped();
    driver.step();
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleSystemEventTest, ResetEventDropsTheListenersAndReportsTheEndAgain) {
    load(Json::array({effect("Sparkle", burst())}));
    listen("Sparkle");
    runUntilStopped();
    driver.step();
    ASSERT_EQ(doneAt.size(), 1u);

    int secondListener = 0;
    // Clears both the listeners and the done flag. The system is still stopped, so the next check
    // reports the end again without a replay, and only to listeners added after the reset.
    events->ResetEvent();
    EXPECT_FALSE(events->dispatchedDone());
    events->ParticleSystemDone.subscribe([&](ParticleSystemEvent&) { ++secondListener; });
    driver.step();
    EXPECT_EQ(doneAt.size(), 1u) << "ResetEvent keeps the old listeners";
    EXPECT_EQ(secondListener, 1);
    driver.runFor(1);
    EXPECT_EQ(secondListener, 1);
}

TEST_F(ParticleSystemEventTest, WithoutAParticleSystemItWarnsOnceAndReportsNothing) {
    load(Json::array({{{"name", "Lonely"}, {"components", {{{"type", "ParticleSystemEvent"}}}}}}));
    auto* lonely = find<ParticleSystemEvent>("Lonely");
    ASSERT_NE(lonely, nullptr);
    int done = 0;
    lonely->ParticleSystemDone.subscribe([&](ParticleSystemEvent&) { ++done; });
    // Many frames pass, so a warning repeated at each check would show in the count below.
    driver.runFor(1);
    EXPECT_EQ(done, 0);
    auto lines = driver.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.text == "ParticleSystemEvent 'Lonely' has no ParticleSystem to watch"; }),
              1);
}

class CallbackEventsTest : public OzaUtils::test::SteppedSceneTest {};

TEST_F(CallbackEventsTest, ArbitraryEventRaisesDoneWithItsObjectWhenCalledByName) {
    load(Json::array({{{"name", "Cloud"}, {"components", {{{"type", "ArbitraryEvent"}}}}}}));
    auto* arbitrary = find<OzaUtils::Events::ArbitraryEvent>("Cloud");
    ASSERT_NE(arbitrary, nullptr);
    std::vector<std::string> done;
    arbitrary->Done.subscribe([&](engine::GameObject& target) { done.push_back(target.name()); });
    // The method is called by its name as text, so renaming it in the component breaks such calls
    // without a compile error. The delay of 0.25 s lies between the two looks, at 0.2 s and 0.3 s.
    arbitrary->invoke("dispatchEvent", 0.25);
    driver.runFor(0.2);
    EXPECT_TRUE(done.empty());
    driver.runFor(0.1);
    EXPECT_EQ(done, std::vector<std::string>{"Cloud"});
}

TEST_F(CallbackEventsTest, TweenCallbackHelperForwardsItsArgumentsAndStandsInForAMissingTarget) {
    load(Json::array({{{"name", "Helper"}, {"components", {{{"type", "TweenCallbackHelper"}}}}}, {{"name", "Ball"}}}));
    auto* helper = find<OzaUtils::Events::TweenCallbackHelper>("Helper");
    ASSERT_NE(helper, nullptr);
    // Nothing listens yet: nothing happens, nothing fails.
    helper->dispatchWithObject(nullptr);
    // Raising an event without listeners must be harmless.
    helper->dispatchWithCurrent();

    std::vector<std::string> objects, texts;
    int current = 0;
    helper->TweenEventObject.subscribe([&](engine::GameObject& target) { objects.push_back(target.name()); });
    helper->TweenEventString.subscribe([&](const std::string& text) { texts.push_back(text); });
    helper->TweenEventTarget.subscribe([&](OzaUtils::Events::TweenCallbackHelper& target) {
        EXPECT_EQ(&target, helper);
        ++current;
    });

    // A Ref, not a raw pointer, because the object is destroyed below while this is still in use.
    engine::Ref<engine::GameObject> ball = find("Ball");
    helper->dispatchWithObject(ball);
    helper->dispatchWithObject(nullptr);
    // A Ref to a destroyed object counts as missing, just like the null above, so the helper's own
    // object takes its place.
    engine::destroyImmediate(ball.get());
    helper->dispatchWithObject(ball);
    helper->dispatchWithString("ăsta");
    helper->dispatchWithCurrent();
    // The first call passes Ball itself; the null and the destroyed target both give Helper.
    EXPECT_EQ(objects, (std::vector<std::string>{"Ball", "Helper", "Helper"}));
    EXPECT_EQ(texts, std::vector<std::string>{"ăsta"});
    EXPECT_EQ(current, 1);
}

} // namespace effect_events_test
