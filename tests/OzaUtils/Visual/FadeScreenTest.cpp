/*
 * Drives a fade overlay through simulated time and checks its state, alpha and the events it
 * raises. The fixture loads a scene, creates the fader invisible and records state changes with
 * their timestamps. The tests then start or kill fades, advance the clock with the driver, and
 * compare the recorded events with the fader's current state.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Visual/FadeScreen/FadeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace OzaUtils::test {
namespace {

using Visual::FadeScreen;
using Visual::FadeState;

class FadeScreenTest : public FrameworkSceneTest {
protected:
    FadeScreenTest() {
        writeScene("Start");
        EXPECT_TRUE(driver.loadScene("Start"));
        fader = FadeScreen::CreateFadeScreen(FadeState::INVISIBLE, "Overlay");
        // Subscribing after creation means the list holds only changes caused by the test's own
        // calls.
        fader->FadeEvent.subscribe([this](FadeScreen&, FadeState state) { events.push_back({state, engine::Time::time()}); });
    }
    float alpha() const { return fader->sRenderer->color().a; }

    FadeScreen* fader = nullptr;
    std::vector<std::pair<FadeState, double>> events;
};

TEST_F(FadeScreenTest, StartsInactiveAndFadesInThenOutAtItsSpeed) {
    EXPECT_EQ(fader->gameObject().name(), "FadeScreen");
    EXPECT_FALSE(fader->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0);
    const double start = engine::Time::time();
    fader->FadeIn(1);
    driver.runFor(0.5);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    // 0.5 + 0.6 = 1.1 s, just past the end of the one-second fade.
    driver.runFor(0.6);
    EXPECT_EQ(fader->CurrentState(), FadeState::VISIBLE);
    EXPECT_FLOAT_EQ(alpha(), 1);
    fader->FadeOut(0.5);
    driver.runFor(0.6);
    EXPECT_EQ(fader->CurrentState(), FadeState::INVISIBLE);
    EXPECT_FALSE(fader->gameObject().activeSelf()) << "nothing is drawn once it is invisible";
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].first, FadeState::IN_TRANSITION);
    EXPECT_EQ(events[1].first, FadeState::VISIBLE);
    // A fade can only end on a frame boundary, so the end time may be off by about a frame.
    EXPECT_NEAR(events[1].second - start, 1.0, 1.5 * driver.frameStep());
    EXPECT_EQ(events[2].first, FadeState::IN_TRANSITION);
    EXPECT_EQ(events[3].first, FadeState::INVISIBLE);
}

TEST_F(FadeScreenTest, FadeDuringAFadeIsIgnoredWithAWarning) {
    // Fading out while already invisible still runs a full transition and raises two events, so a
    // count of 2 proves the refused FadeIn added none.
    fader->FadeOut(1);
    driver.runFor(0.3);
    fader->FadeIn(1);
    EXPECT_EQ(logCount("Cannot start new fade operation because one is already in progress!"), 1);
    driver.runFor(0.8);
    EXPECT_EQ(fader->CurrentState(), FadeState::INVISIBLE);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FadeScreenTest, InOutStaysBlackForTheDelay) {
    // Fade in ends at 0.5 s, the hold lasts until 1.5 s and fade out ends at 2.0 s; the checks
    // fall at 1.2 s and 2.2 s.
    fader->FadeInOut(0.5, 1);
    driver.runFor(1.2);
    EXPECT_EQ(fader->CurrentState(), FadeState::VISIBLE);
    driver.runFor(1.0);
    EXPECT_EQ(fader->CurrentState(), FadeState::INVISIBLE);
}

TEST_F(FadeScreenTest, KilledFaderReportsItsFinalStateAndIgnoresLaterFades) {
    fader->FadeIn(1);
    driver.runFor(0.3);
    // A kill needs a resting state. The refused call leaves the fader usable, so the next kill
    // still works.
    EXPECT_THROW(fader->KillFade(FadeState::IN_TRANSITION, true), std::invalid_argument);
    fader->KillFade(FadeState::INVISIBLE, true);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().first, FadeState::INVISIBLE);
    EXPECT_EQ(fader->CurrentState(), FadeState::INVISIBLE);
    EXPECT_FLOAT_EQ(alpha(), 0);
    const auto heard = events.size();
    fader->FadeIn(1);
    fader->FadeInOut(1, 1);
    EXPECT_EQ(logCount("Fade screen instance cannot be re-used after kill! Method call will be ignored!"), 2);
    // Longer than the one-second fade, so a fade that had started would have added events.
    driver.runFor(1.2);
    EXPECT_EQ(events.size(), heard);
}

} // namespace
} // namespace OzaUtils::test
