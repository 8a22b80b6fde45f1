/*
 * Checks particle systems over simulated time: a test configures an emitter, plays it, lets the
 * driver run and reads the particle count, the state flags and the world bounds. The bounds stand
 * in for single particle positions, so spreading, freezing and falling are read from them.
 * Emission and life are separate, as a system whose cycle has ended stays alive until its last
 * particle is gone. The last test renders a frame and reads pixels.
 */
#include "render/RenderFixture.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;
using engine::Vec2;

class ParticleSystemTest : public test::RenderFixture {
protected:
    // A one-off burst of sparkles, as after a right answer.
    ParticleSystem* sparkle(Vec2 at = {0, 0}) {
        auto* go = engine::GameObject::create("Sparkle");
        go->transform().setPosition(at);
        auto* ps = go->addComponent<ParticleSystem>();
        ps->duration = 0.2f;
        ps->bursts = {{0, 30}};
        ps->startLifetime = {0.5f, 1};
        ps->startSpeed = {1, 3};
        ps->startSize = {0.2f, 0.4f};
        ps->startColorMin = {1, 0.8f, 0, 1};
        ps->startColorMax = {1, 1, 0.4f, 1};
        // Comes after all settings because the burst at time 0 is emitted at once: the first test
        // counts 30 particles before a frame has run.
        ps->play();
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstPlaysThenStopsWithNothingAlive) {
    auto* ps = sparkle();
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isAlive());
    EXPECT_TRUE(ps->isPlaying());
    // 0.3 s lies after the end of the 0.2 s cycle but before the shortest lifetime of 0.5 s, so
    // emission is over and no particle has died.
    driver.runFor(0.3);
    EXPECT_EQ(ps->particleCount(), 30);  // the cycle is over, the particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    ASSERT_TRUE(driver.runUntil([&] { return ps->isStopped(); }, 2));
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, RateEmissionFollowsGameTime) {
    auto* go = engine::GameObject::create("Fountain");
    auto* ps = go->addComponent<ParticleSystem>();
    ps->rateOverTime = 100;
    // Lives of 10 s outlast the test, so the count equals all that was emitted: 100 per second for
    // 0.5 s gives 50.
    ps->startLifetime = {10, 10};
    ps->duration = 1;
    ps->play();
    driver.runFor(0.5);
    EXPECT_NEAR(ps->particleCount(), 50, 2);
    // 1.5 s have now passed, which would give 150 particles if emission did not end after 1 s.
    driver.runFor(1);
    EXPECT_NEAR(ps->particleCount(), 100, 2);  // emission ended with the cycle
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticleSystemTest, PauseFreezesAndStopEitherClearsOrLetsParticlesFinish) {
    auto* ps = sparkle();
    driver.runFor(0.1);
    ps->pause();
    const auto frozen = ps->worldBounds();
    // Longer than the longest lifetime of 1 s, so 30 remaining particles show that ages stand
    // still too, not just positions.
    driver.runFor(2);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(ps->isAlive());
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_EQ(ps->worldBounds()->width, frozen->width);
    ps->play();
    driver.runFor(0.1);
    EXPECT_GT(ps->worldBounds()->width, frozen->width);

    ps->stop(ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_TRUE(ps->isAlive());
    ASSERT_TRUE(driver.runUntil([&] { return ps->isStopped(); }, 2));

    auto* other = sparkle();
    other->stop();
    EXPECT_TRUE(other->isStopped());
    EXPECT_EQ(other->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSparkle) {
    // Seeding before each call gives both systems the same random draws. They start 6 units apart,
    // at x -3 and 3, so their bounds must differ by 6 in x and agree in height.
    engine::Random::seed(7);
    auto* a = sparkle({-3, 0});
    engine::Random::seed(7);
    auto* b = sparkle({3, 0});
    driver.runFor(0.25);
    ASSERT_TRUE(a->worldBounds() && b->worldBounds());
    EXPECT_FLOAT_EQ(a->worldBounds()->x + 6, b->worldBounds()->x);
    EXPECT_FLOAT_EQ(a->worldBounds()->height, b->worldBounds()->height);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    auto* go = engine::GameObject::create("Drop");
    auto* ps = go->addComponent<ParticleSystem>();
    ps->startSpeed = {0, 0};
    ps->startLifetime = {5, 5};
    ps->gravityModifier = 1;
    // Without a start speed only gravity moves the particles: at 9.8, half of 9.8 times 1 s
    // squared is a fall of 4.9.
    ps->emit(3);
    driver.runFor(1);
    EXPECT_NEAR(ps->worldBounds()->y, -4.9f, 0.2f);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsTintedSprites) {
    addCamera({0, 0, 0, 1});
    auto* ps = sparkle();
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    // sparkle() has already emitted a burst with the old speed and size. Stopping clears it, and
    // playing again emits one with the new values: unit squares that stay at the origin.
    ps->stop();
    ps->play();
    auto image = frame();
    const auto centre = at(image, {0, 0});
    // The tint lies between {1, 0.8, 0} and {1, 1, 0.4}, so green is at least 204 and blue at most
    // 102 of 255; the limits leave some room.
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.b, 150);
    EXPECT_TRUE(test::near(at(image, {2, 2}), {0, 0, 0, 255}));
}

} // namespace
