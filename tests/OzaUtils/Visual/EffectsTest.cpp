/*
 * Checks small visual components in frame-stepped scenes: copies and tweened objects that remove
 * themselves, blinking colours, pulsing scales and a resetter. Each test loads its objects from
 * JSON, which also runs their first frame, then steps game time and reads the resulting colour,
 * scale or lifetime. The frame step is 1/64 s, so time limits are either exact frame counts or
 * allow one frame of delay. Engine references are used to see when an object has really gone,
 * since they turn false once it is destroyed.
 */
#include "SteppedSceneTest.h"

#include "OzaUtils/Visual/Blinker.h"
#include "OzaUtils/Visual/ObjectResetter.h"
#include "OzaUtils/Visual/ParticleSystemCleaner.h"
#include "OzaUtils/Visual/ScalePulser.h"
#include "OzaUtils/Visual/TweenCleaner.h"

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects_test {

using namespace OzaUtils::Visual;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Json = nlohmann::json;

class EffectsTest : public OzaUtils::test::SteppedSceneTest {
protected:
    // Counts log lines whose whole text matches, so a message repeated each frame shows up as more
    // than one.
    int logCount(const std::string& text) const {
        auto lines = driver.logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
};

// --- Particle effect copies that remove themselves

class ParticleSystemCleanerTest : public EffectsTest {
protected:
    // The template must exist before sparkleAt loads it. Emission lasts 0.5 s but the particles
    // live 1.2 s, so the system is finished only when the last particle is. Both ends of the
    // lifetime range are equal, which makes that moment predictable.
    ParticleSystemCleanerTest() {
        // A 1.2 s burst of still particles, as an exercise's "well done" template.
        content.write("Templates/Sparkle.template.json",
                      Json{{"objects",
                            {{{"name", "Sparkle"},
                              {"components",
                               {{{"type", "ParticleSystem"},
                                 {"fields",
                                  {{"duration", 0.5}, {"bursts", {{0, 8}}}, {"startLifetime", {1.2, 1.2}},
                                   {"startSpeed", {0, 0}}}}},
                                {{"type", "ParticleSystemCleaner"}}}}}}}}
                          .dump());
    }
    // A copy at the answer, the way an exercise makes one.
    ParticleSystemCleaner* sparkleAt(Vec3 position) {
        auto source = engine::Resources::load<engine::SceneTemplate>("Templates/Sparkle");
        // A null result reports a template that did not load; the tests assert on it before use.
        if (!source) return nullptr;
        GameObject* copy = engine::instantiate(*source, position);
        return copy ? copy->getComponent<ParticleSystemCleaner>() : nullptr;
    }
};

TEST_F(ParticleSystemCleanerTest, ACopyIsDoneOnceInTheFrameAfterItsLastParticleAndIsGoneAtTheEndOfThatFrame) {
    load(Json::array());
    ParticleSystemCleaner* cleaner = sparkleAt({1, 2, 0});
    ASSERT_NE(cleaner, nullptr);
    // A plain pointer would dangle after the removal. The reference can still be tested then.
    engine::Ref<GameObject> copy = &cleaner->gameObject();
    engine::ParticleSystem* system = cleaner->attachedParticleSystem();
    ASSERT_NE(system, nullptr);
    struct Done {
        long frame;
        bool objectAlive;
    };
    std::vector<Done> done;
    // Runs while the event is raised, so it records whether the object still exists at that point.
    cleaner->ParticleSystemDone.subscribe([&](OzaUtils::Events::ParticleSystemEvent& target) {
        done.push_back({frame(), !target.gameObject().isDestroyed()});
    });

    driver.step();  // the copy's first frame: it plays
    const double played = now();
    ASSERT_TRUE(driver.runUntil([&] { return system->isStopped(); }, 5));
    EXPECT_NEAR(now() - played, 1.2, STEP) << "the particles live 1.2 s";
    const long lastParticleFrame = frame();
    // In the frame the system stops, nothing has been announced yet; the cleaner reacts one frame
    // later.
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(copy);

    driver.step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].frame, lastParticleFrame + 1);
    EXPECT_TRUE(done[0].objectAlive) << "listeners run before the copy goes";
    EXPECT_FALSE(copy) << "the copy is gone at the end of the frame it was done in";
    // A further second shows that the event does not come again.
    driver.runFor(1);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ParticleSystemCleanerTest, ResetEventKeepsTheSelfRemoval) {
    load(Json::array());
    ParticleSystemCleaner* cleaner = sparkleAt({});
    ASSERT_NE(cleaner, nullptr);
    engine::Ref<GameObject> copy = &cleaner->gameObject();
    int dropped = 0, kept = 0;
    cleaner->ParticleSystemDone.subscribe([&](OzaUtils::Events::ParticleSystemEvent&) { ++dropped; });
    // Drops the subscriber added above but not the removal of the copy, which does not depend on
    // the event's subscribers. One added afterwards is called as usual.
    cleaner->ResetEvent();
    cleaner->ParticleSystemDone.subscribe([&](OzaUtils::Events::ParticleSystemEvent&) { ++kept; });

    ASSERT_TRUE(driver.runUntil([&] { return !copy; }, 5));
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(ParticleSystemCleanerTest, TwoCopiesEndIndependently) {
    load(Json::array());
    ParticleSystemCleaner* first = sparkleAt({-1, 0, 0});
    // The second copy starts half a second later, so it should outlive the first by about that
    // much. The 1 s limit below leaves room for it.
    driver.runFor(0.5);
    ParticleSystemCleaner* second = sparkleAt({1, 0, 0});
    ASSERT_TRUE(first && second);
    engine::Ref<GameObject> firstCopy = &first->gameObject(), secondCopy = &second->gameObject();
    ASSERT_TRUE(driver.runUntil([&] { return !firstCopy; }, 5));
    EXPECT_TRUE(secondCopy);
    ASSERT_TRUE(driver.runUntil([&] { return !secondCopy; }, 1));
}

TEST_F(EffectsTest, TweenCleanerRemovesItsObjectAtTheEndOfTheFrameItIsDone) {
    load(Json::array({{{"name", "Cloud"}, {"components", {{{"type", "TweenCleaner"}}}}}}));
    auto* cleaner = find<TweenCleaner>("Cloud");
    ASSERT_NE(cleaner, nullptr);
    engine::Ref<GameObject> cloud = &cleaner->gameObject();
    bool aliveWhenDone = false;
    cleaner->Done.subscribe([&](GameObject& target) { aliveWhenDone = !target.isDestroyed(); });
    // The end of a tween, bound to the operation by name.
    engine::Tweens::move(cloud->transform(), {3, 0, 0}, 0.25).onComplete([&] { cleaner->invoke("dispatchEvent", 0); });
    driver.runFor(0.25);
    // The tween's end triggers the cleaner, and the object goes at the end of a frame, so a few
    // frames of slack are allowed.
    ASSERT_TRUE(driver.runUntil([&] { return !cloud; }, 0.1));
    EXPECT_TRUE(aliveWhenDone);
}

// --- Blinking

class BlinkerTest : public EffectsTest {
protected:
    // The sprite's own colour is neither white nor faded white, so a white sprite after loading
    // proves that the blinker set it.
    void loadBlinker(Json fields = Json::object()) {
        load(Json::array({{{"name", "Caret"},
                           {"components",
                            {{{"type", "SpriteRenderer"}, {"fields", {{"color", "#336699"}}}},
                             {{"type", "Blinker"}, {"fields", fields}}}}}}));
        blinker = find<Blinker>("Caret");
        sprite = find<engine::SpriteRenderer>("Caret");
        ASSERT_TRUE(blinker && sprite);
    }
    // The game times at which the colour changed, and the colours, over that many seconds.
    void watch(double seconds) {
        // Starts from the present colour, so a change made before the call is not recorded.
        // changes[i] and colors[i] belong together.
        Color last = sprite->color();
        const long frames = std::lround(seconds / STEP);
        for (long i = 0; i < frames; ++i) {
            driver.step();
            if (sprite->color() == last) continue;
            last = sprite->color();
            changes.push_back(now());
            colors.push_back(last);
        }
    }

    Blinker* blinker = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    std::vector<double> changes;
    std::vector<Color> colors;
};

TEST_F(BlinkerTest, WithDefaultsItAlternatesWhiteAndFadedWhiteEveryBlinkDuration) {
    loadBlinker();
    EXPECT_EQ(sprite->color(), Color::white()) << "enabling starts from the full colour";
    blinker->blink = true;
    watch(2);

    // 0.3 s is 19.2 frames, so each wait takes 20. Over 128 frames the changes fall on frames 1,
    // 21, 41 and so on to 121, seven in all.
    ASSERT_GE(changes.size(), 6u);
    // The blink starts from white, so the changes with an even index are the faded ones.
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i], (i % 2 == 0 ? Color{1, 1, 1, 0.8f} : Color::white())) << "change " << i;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        // The wait ends in the first frame at or after 0.3 s of game time.
        EXPECT_GE(changes[i] - changes[i - 1], 0.3 - 1e-9) << "change " << i;
        EXPECT_LT(changes[i] - changes[i - 1], 0.3 + STEP) << "change " << i;
    }
}

TEST_F(BlinkerTest, StoppingKeepsThePhaseAndHideAfterDisplayHidesIt) {
    loadBlinker();
    blinker->blink = true;
    driver.step();
    ASSERT_EQ(sprite->color(), (Color{1, 1, 1, 0.8f}));
    // Switched off in the faded phase. The colour stays there and is not put back to white.
    blinker->blink = false;
    driver.runFor(1);
    EXPECT_EQ(sprite->color(), (Color{1, 1, 1, 0.8f}));

    // Takes effect while the blinker is already stopped, replacing the held colour with a fully
    // transparent one.
    blinker->hideAfterDisplay = true;
    driver.step();
    EXPECT_EQ(sprite->color(), Color::clear());
    blinker->blink = true;
    // 64 frames have room for changes on frames 1, 21, 41 and 61.
    watch(1);
    EXPECT_GE(changes.size(), 3u) << "blinking again takes over from the hidden colour";
}

TEST_F(BlinkerTest, ReenablingRestartsTheBlinkFromTheFullColour) {
    loadBlinker({{"blinkDuration", 0.5}});
    blinker->blink = true;
    // 0.5 s is exactly 32 frames. The colour fades on frame 1 and returns to white on frame 33,
    // the last one run here.
    driver.runFor(0.5 + STEP);
    ASSERT_EQ(sprite->color(), Color::white()) << "one blink duration on, back at the full colour";
    blinker->setEnabled(false);
    // Shorter than the blink duration, so a wait left over from before would still have 0.375 s to
    // go.
    driver.runFor(0.125);
    blinker->setEnabled(true);
    // Restarted from the full colour, so the first step of the new blink fades it at once.
    EXPECT_EQ(sprite->color(), (Color{1, 1, 1, 0.8f}));
    const double enabledAt = now();
    // One blink only: the old one would have changed the colour 0.375 s from here.
    watch(0.75);
    ASSERT_FALSE(changes.empty());
    // The first change comes a full duration after enabling, so the earlier wait is no longer
    // running.
    EXPECT_GE(changes[0] - enabledAt, 0.5 - 1e-9);
    EXPECT_LT(changes[0] - enabledAt, 0.5 + STEP);
    EXPECT_EQ(colors[0], Color::white());
}

TEST_F(EffectsTest, ABlinkerWithoutASpriteRendererWarnsOnceAndDoesNothingElse) {
    load(Json::array({{{"name", "Empty"}, {"components", {{{"type", "Blinker"}, {"fields", {{"blink", true}}}}}}}}));
    // One second of frames, in which a warning given per frame or per blink would be counted many
    // times.
    driver.runFor(1);
    EXPECT_EQ(logCount("Blinker 'Empty' has no SpriteRenderer to colour"), 1);
}

// --- Pulsing

class ScalePulserTest : public EffectsTest {
protected:
    // Loading runs the star's first frame, so the pulser has started before a test uses it.
    void SetUp() override {
        load(Json::array({{{"name", "Star"}, {"components", {{{"type", "ScalePulser"}}}}}}));
        pulser = find<ScalePulser>("Star");
        ASSERT_NE(pulser, nullptr);
    }
    Vec3 scale() const { return pulser->transform().localScale(); }
    // A tween takes up its work in the frame after it was made: within one frame's growth.
    void expectScale(Vec3 expected, const char* when, float growthPerSecond = 0.2f) {
        const float tolerance = growthPerSecond * static_cast<float>(STEP) + 1e-5f;
        EXPECT_NEAR(scale().x, expected.x, tolerance) << when;
        EXPECT_NEAR(scale().y, expected.y, tolerance) << when;
        EXPECT_NEAR(scale().z, expected.z, 1e-6) << when;
    }

    ScalePulser* pulser = nullptr;
};

TEST_F(ScalePulserTest, WithDefaultsItGrowsByATenthInHalfASecondAndShrinksBackRepeatedly) {
    pulser->startPulsating();
    EXPECT_TRUE(pulser->isShaking());
    // Half of the 0.5 s growth, so half of the 0.1 is reached. The following checks walk on in
    // quarters of the 1 s cycle.
    driver.runFor(0.25);
    expectScale({1.05f, 1.05f, 1}, "a quarter into the cycle");
    driver.runFor(0.25);
    expectScale({1.1f, 1.1f, 1}, "half way");
    driver.runFor(0.25);
    expectScale({1.05f, 1.05f, 1}, "three quarters");
    driver.runFor(0.25);
    expectScale({1, 1, 1}, "one cycle");
    driver.runFor(0.5);
    expectScale({1.1f, 1.1f, 1}, "the second cycle grows again");
}

TEST_F(ScalePulserTest, EndPulsatingRestoresTheScaleAtOnceAndForGood) {
    pulser->startPulsating();
    // Stops in the middle of the growth, when the scale is clearly not 1.
    driver.runFor(0.3);
    pulser->endPulsating();
    EXPECT_FALSE(pulser->isShaking());
    expectScale({1, 1, 1}, "at once");
    // Two seconds are longer than a full cycle, so a routine still under way has time to finish,
    // and a tween that resumed the pulse would be seen.
    driver.runFor(2);
    expectScale({1, 1, 1}, "the routine's last shrink ends where it started");
    EXPECT_EQ(engine::Tweens::activeCount(), 0);
}

TEST_F(ScalePulserTest, CustomAmountAndDuration) {
    // The amount is added to each axis, and the duration covers growing and shrinking together:
    // the peak 1 + 0.5 and 1 + 0.25 comes after 1 s.
    pulser->startPulsating({0.5f, 0.25f, 0}, 2);
    driver.runFor(1);
    expectScale({1.5f, 1.25f, 1}, "half of a 2 s cycle", 0.5f);
    driver.runFor(1);
    expectScale({1, 1, 1}, "a whole cycle", 0.5f);
}

TEST_F(ScalePulserTest, DestroyingThePulserKillsItsTweens) {
    pulser->startPulsating();
    driver.runFor(0.25);
    // Makes sure there is a tween to kill; otherwise the zero below would prove nothing.
    ASSERT_GT(engine::Tweens::activeCount(), 0);
    engine::Ref<GameObject> star = &pulser->gameObject();
    // Destroys only the component. The object stays, so its scale can still be read.
    engine::destroyImmediate(pulser);
    EXPECT_EQ(engine::Tweens::activeCount(), 0);
    // The pulse was cut off halfway, so this is a scale between the two ends and it must stay
    // there.
    const Vec3 left = star->transform().localScale();
    driver.runFor(1);
    EXPECT_EQ(star->transform().localScale(), left) << "nothing goes on scaling the object";
}

// --- Resetting

TEST_F(EffectsTest, ObjectResetterPutsPlacementAndColourBack) {
    load(Json::array({{{"name", "Parent"},
                       {"position", {1, 1}},
                       {"rotation", 30},
                       {"children",
                        {{{"name", "Apple"},
                          {"position", {2, 0}},
                          {"rotation", 15},
                          {"scale", {2, 2, 1}},
                          {"components",
                           {{{"type", "SpriteRenderer"}, {"fields", {{"color", "#FF0000"}}}},
                            {{"type", "ObjectResetter"}, {"fields", {{"ResetColor", true}}}}}}}}}}}));
    auto* resetter = find<ObjectResetter>("Parent/Apple");
    ASSERT_NE(resetter, nullptr);
    engine::Transform& apple = resetter->transform();
    // World values, recorded for comparison. The child's 15 degrees add to the parent's 30, giving
    // 45.
    const Vec3 position = apple.position();
    const float rotation = apple.rotation();
    EXPECT_NEAR(rotation, 45, 1e-4);

    apple.setPosition({-3, 4, 0});
    apple.setRotation(200);
    apple.setLocalScale({0.5f, 0.5f, 1});
    find<engine::SpriteRenderer>("Parent/Apple")->setColor(Color::white());
    // Turning the parent as well moves the child in the world. Putting back only its local values
    // would then give 15 degrees instead of 45.
    find("Parent")->transform().setRotation(0);
    resetter->DoReset();

    EXPECT_NEAR(apple.position().x, position.x, 1e-4);
    EXPECT_NEAR(apple.position().y, position.y, 1e-4);
    EXPECT_NEAR(apple.rotation(), 45, 1e-4) << "world angles come back under a turned parent";
    // Scale is compared locally and exactly, unlike the world position and angle, which go through
    // the parent's transform and need a tolerance.
    EXPECT_EQ(apple.localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(find<engine::SpriteRenderer>("Parent/Apple")->color(), (Color{1, 0, 0, 1}));
}

TEST_F(EffectsTest, ObjectResetterWithResetColorButNoSpriteRecordsPlacementAndReportsTheError) {
    load(Json::array({{{"name", "Ghost"},
                       {"position", {3, 0}},
                       {"components", {{{"type", "ObjectResetter"}, {"fields", {{"ResetColor", true}}}}}}}}));
    // Logged while the scene loads, before a reset is asked for.
    EXPECT_EQ(logCount("ObjectResetter 'Ghost': ResetColor is set but the object has no SpriteRenderer"), 1);
    auto* resetter = find<ObjectResetter>("Ghost");
    ASSERT_NE(resetter, nullptr);
    resetter->transform().setPosition({0, 0, 0});
    // The missing sprite affects only the colour: the placement was still recorded and comes back.
    resetter->DoReset();
    EXPECT_EQ(resetter->transform().position(), (Vec3{3, 0, 0}));
}

} // namespace effects_test
