/*
 * Checks the easing curves as plain functions, then the tweens that use them on live objects. The
 * tween tests start one or more tweens, let the driver run frames of a hundredth of a second, and
 * compare the value reached with the one worked out by hand. Between them they cover delay,
 * callbacks, killing, destroyed targets, paused time and unknown easing names.
 * Tweens::activeCount() and the tween handles show whether a tween has really ended.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Tinted.h"
#include "engine/testing/SceneDriver.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Ease;
using engine::Tweens;
using engine::Vec3;

// The smallest Tinted component: it stores the colour and draws nothing, so a test can read back
// exactly what a tween wrote.
class Swatch : public engine::Component, public engine::Tinted {
public:
    Color color() const override { return _color; }
    void setColor(Color c) override { _color = c; }

private:
    Color _color = Color::white();
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsNamed) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::easeName(ease)));
        EXPECT_EQ(engine::evaluate(ease, 0), 0);
        EXPECT_EQ(engine::evaluate(ease, 1), 1);
        // No jump at either end (the circular curves are steepest there).
        EXPECT_NEAR(engine::evaluate(ease, 1e-4f), 0, 0.02f);
        // A circular curve is about sqrt(2 * 0.0001) = 0.014 away from its end here, which is why
        // the tolerance is 0.02 and not smaller.
        EXPECT_NEAR(engine::evaluate(ease, 1 - 1e-4f), 1, 0.02f);
        EXPECT_EQ(engine::easeFromName(engine::easeName(ease)), ease);
    }
    EXPECT_EQ(engine::easeFromName("OutExpo"), Ease::OutExpo);
    EXPECT_EQ(engine::easeFromName("InOutSine"), Ease::InOutSine);
    // Names are matched with their case, and an unknown one gives an empty result.
    EXPECT_FALSE(engine::easeFromName("outexpo"));
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Point {
        Ease ease;
        float t, value;
    };
    // The values follow from the formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, OutExpo at
    // 0.5 is 1 - 2^-5 = 0.96875, and OutBounce first touches 1 at t = 1/2.75.
    for (const Point& p : {Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::InQuad, 0.5f, 0.25f}, Point{Ease::OutQuad, 0.5f, 0.75f},
                           Point{Ease::InOutCubic, 0.25f, 0.0625f}, Point{Ease::OutExpo, 0.5f, 0.96875f},
                           Point{Ease::InOutSine, 0.5f, 0.5f}, Point{Ease::OutBounce, 1 / 2.75f, 1}}) {
        EXPECT_NEAR(engine::evaluate(p.ease, p.t), p.value, 1e-5f) << engine::easeName(p.ease);
    }
    EXPECT_LT(engine::evaluate(Ease::InBack, 0.2f), 0);      // backs off first
    EXPECT_GT(engine::evaluate(Ease::OutElastic, 0.2f), 1);  // overshoots
}

class TweenTest : public ::testing::Test {
protected:
    // With steps of 0.01 s a run of 0.5 s is 50 frames, fine enough to stop just before or just
    // after the end of a tween.
    static engine::SceneDriverOptions centisecondFrames() {
        engine::SceneDriverOptions options;
        options.frameStep = 0.01;
        return options;
    }
    // The order of these members matters: the object is created while the driver exists, and t
    // refers to the transform of go, so go must be set first. After go is destroyed t must not be
    // used.
    engine::SceneDriver driver{centisecondFrames()};
    engine::GameObject* go = engine::GameObject::create("Star");
    engine::Transform& t = go->transform();
};

// The tween runs from 0.5 s to 1.5 s. At 1.0 s it is half-way, at 5; at 1.49 s it is just short of
// 10; at 1.51 s it is done. Stopping on both sides of the end keeps rounding in the summed frame
// times from deciding the result. The last second shows that the callback is not repeated.
TEST_F(TweenTest, MovesOverItsDurationAfterItsDelayThenCallsBackOnce) {
    int completions = 0;
    Tweens::move(t, {10, 0, 0}, 1).setDelay(0.5).onComplete([&] { ++completions; });
    driver.runFor(0.5);
    EXPECT_NEAR(t.position().x, 0, 1e-4f);
    driver.runFor(0.5);
    EXPECT_NEAR(t.position().x, 5, 1e-3f);
    driver.runFor(0.49);
    EXPECT_LT(t.position().x, 10);
    EXPECT_EQ(completions, 0);
    driver.runFor(0.02);
    EXPECT_EQ(t.position(), Vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    driver.runFor(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, EasingLocalPositionScaleAndFromValue) {
    auto* parent = engine::GameObject::create("Parent");
    parent->transform().setPosition({100, 0, 0});
    // With false the child keeps its local position of zero, so it lands at x 100 in the world.
    // The local tween then changes y and leaves that x alone.
    t.setParent(&parent->transform(), false);
    Tweens::moveLocal(t, {0, 4, 0}, 1).setEase("InQuad");
    Tweens::scale(t, {3, 3, 1}, 1).from(Vec3{2, 2, 1});
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 1));  // the from value at once
    driver.runFor(0.5);
    // InQuad at half time is 0.25, and a quarter of 4 is 1. The scale has no easing set and is
    // half-way from 2 to 3.
    EXPECT_NEAR(t.localPosition().y, 1, 1e-3f);
    EXPECT_NEAR(t.position().x, 100, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 2.5f, 1e-3f);
}

TEST_F(TweenTest, ColourTweensGoThroughTheTintedInterface) {
    auto* swatch = go->addComponent<Swatch>();
    Tweens::color(*swatch, {1, 0, 0, 1}, 1);
    // Both tweens write to the same colour. The alpha has to follow the fade down to 0, although
    // the target of the colour tween has alpha 1.
    Tweens::fade(*swatch, 0, 1).setEase(Ease::Linear);
    driver.runFor(0.5);
    EXPECT_NEAR(swatch->color().g, 0.5f, 1e-3f);
    EXPECT_NEAR(swatch->color().a, 0.5f, 1e-3f);
    // This makes 1.1 s in total, past the end of both tweens, so the final colour can be compared
    // exactly.
    driver.runFor(0.6);
    EXPECT_EQ(swatch->color(), (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, KillingWithCompletionJumpsToTheEndAndCallsBack) {
    int completions = 0;
    Tweens::move(t, {10, 0, 0}, 1).onComplete([&] { ++completions; });
    Tweens::scale(t, {2, 2, 2}, 1).setDelay(5);  // not started yet
    driver.runFor(0.3);
    // The count includes the tween that is still waiting for its delay, and that one jumps to its
    // end as well. One completion is expected because only the move has a callback.
    EXPECT_EQ(Tweens::kill(*go, true), 2);
    EXPECT_EQ(t.position(), Vec3(10, 0, 0));
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KillingWithoutCompletionLeavesTheValueAndSkipsTheCallback) {
    int completions = 0;
    // The handle is kept to ask about the tween after it has been killed.
    auto tween = Tweens::move(t, {10, 0, 0}, 1).onComplete([&] { ++completions; });
    auto* other = engine::GameObject::create("Other");
    Tweens::move(other->transform(), {0, 5, 0}, 1);
    driver.runFor(0.3);
    EXPECT_EQ(Tweens::kill(*go), 1);
    const float x = t.position().x;
    // After 0.3 s of a linear move to 10 the object is near 3, so the kill caught the tween on its
    // way.
    EXPECT_GT(x, 2);
    driver.runFor(1);
    EXPECT_EQ(t.position().x, x);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(other->transform().position(), Vec3(0, 5, 0));  // the other object's tween ran on
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndSilently) {
    int completions = 0;
    auto* swatch = go->addComponent<Swatch>();
    auto move = Tweens::move(t, {10, 0, 0}, 1).onComplete([&] { ++completions; });
    auto fade = Tweens::fade(*swatch, 0, 1).onComplete([&] { ++completions; });
    driver.runFor(0.3);
    // From here on t and swatch refer to a destroyed object, so the test looks only at the
    // handles, the counter and the log. One tween targets the transform and the other a component,
    // and both must end with the object.
    engine::destroy(go);
    driver.runFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    fade.kill(true);  // still harmless
    EXPECT_EQ(completions, 0);
    for (const auto& line : driver.logLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// At time scale 0 the frames still run but scaled time stands still, so the first tween stays at 0
// while the unscaled one finishes its second. The scale is set back to 1 before the checks so that
// it does not carry over into another test.
TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    auto* other = engine::GameObject::create("Other");
    Tweens::move(t, {1, 0, 0}, 1);
    Tweens::move(other->transform(), {1, 0, 0}, 1).setUnscaledTime();
    driver.runFor(2);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(t.position().x, 0);
    EXPECT_EQ(other->transform().position().x, 1);
}

TEST_F(TweenTest, AnUnknownEaseNameIsAWarningAndTheTweenRunsLinear) {
    Tweens::move(t, {1, 0, 0}, 1).setEase("Wobbly");
    // The warning is there before a frame has run, so the name is looked up in setEase itself.
    EXPECT_TRUE(driver.logContains("Unknown tween easing 'Wobbly'"));
    driver.runFor(0.5);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-3f);
}

} // namespace
