/*
 * Runs whole engine frames and inspects the audio they render to check playback, end events, scene
 * settings and volume. The fixture creates a runtime with one source and counts its finished
 * events; run() advances frames and joins their output into one buffer. Clips come from generated
 * tones, so expected lengths are known and loudness can be compared with an earlier measurement.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/Samples.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

// At 48000 Hz one step renders 480 audio frames, and 100 steps make one second.
constexpr double STEP = 1.0 / 100.0;
// About 21 ms at 48000 Hz. Passed to peak() where a stop or volume change has just happened, so
// the transition is not mistaken for the settled level.
constexpr std::size_t RAMP_FRAMES = 1024;

class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        runtime = std::make_unique<Runtime>();
        object = runtime->createObject("Speaker");
        source = object->addComponent<AudioSource>();
        source->finished.subscribe([this](AudioSource&) { ++finishedCount; });
    }
    void TearDown() override {
        runtime.reset(); // its sources go before the device
        AudioFixture::TearDown();
    }
    // Runs frames and gathers the audio the frames rendered.
    std::vector<float> run(int frames) {
        std::vector<float> sound;
        for (int i = 0; i < frames; ++i) {
            runtime->runFrame(STEP);
            const auto& rendered = device().lastRender();
            // Copied at once, because lastRender() refers to the device's latest output and the
            // next frame renders again.
            sound.insert(sound.end(), rendered.begin(), rendered.end());
        }
        return sound;
    }

    std::unique_ptr<Runtime> runtime;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    int finishedCount = 0;
};

TEST_F(AudioSourceTest, FramesRenderTheSoundAndReportItsEndOnce) {
    source->setClip(toneClip({.seconds = 0.5}));
    source->play();
    auto sound = run(100);
    // One second of stereo: 48000 frames times two samples.
    EXPECT_EQ(sound.size(), static_cast<std::size_t>(RATE) * 2);
    // The half-second tone should end at frame 24000.
    EXPECT_NEAR(endOfSound(sound), RATE / 2, 4);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SceneFileSettingsApplyWhenItAwakes) {
    // The scene names its component by type string, so registration has to precede loading.
    registerEngineTypes();
    const auto root = file("content");
    std::filesystem::create_directories(root / "Sounds");
    std::filesystem::create_directories(root / "Scenes");
    writeTone(root / "Sounds/beep.wav", {.seconds = 0.2});
    std::ofstream(root / "Scenes/Beep.scene.json") << R"({"objects": [{"name": "Beeper", "components": [
        {"type": "AudioSource", "fields": {"clip": "Sounds/beep", "loop": true, "volume": 0.5, "playOnAwake": true}}]}]})";
    // Must be set before loadScene, since the scene name and the clip path are both resolved below
    // this root.
    Resources::setContentRoot(root);
    ASSERT_TRUE(runtime->scenes().loadScene("Beep"));

    auto* beeper = GameObject::find("Beeper")->getComponent<AudioSource>();
    ASSERT_NE(beeper, nullptr);
    ASSERT_NE(beeper->clip(), nullptr);
    EXPECT_EQ(beeper->clip()->name(), "beep");
    EXPECT_TRUE(beeper->loop());
    EXPECT_FLOAT_EQ(beeper->volume(), 0.5f);
    run(50);  // 0.5 s: a 0.2 s clip only still plays because it loops
    EXPECT_TRUE(beeper->isPlaying());
    // The cache is reached through static calls and is not tied to this fixture, so it is emptied
    // before the device closes.
    Resources::clearCache();
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    source->setClip(toneClip({.seconds = 2.0}));
    source->play();
    EXPECT_GT(peak(run(10)), 0.1f);
    runtime->destroy(*object);
    // Gives the destruction one frame to take effect before the output is measured.
    run(1);
    EXPECT_LT(peak(run(20), RAMP_FRAMES), 1e-3f);
    // The finished event means the clip reached its end; being cut off does not count.
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(AudioSourceTest, DisablingTheComponentStopsItsSound) {
    source->setClip(toneClip({.seconds = 2.0}));
    source->play();
    run(10);
    source->setEnabled(false);
    // Playback stops within the setEnabled call, with no frame needed.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(peak(run(20), RAMP_FRAMES), 1e-3f);
}

TEST_F(AudioSourceTest, GroupVolumeScalesEverySourceRoutedToIt) {
    auto clip = toneClip({.seconds = 3.0, .frequency = 500.0});
    source->setClip(clip);
    source->play();
    // Reference level at full volume and without a group.
    float full = peak(run(10));

    auto group = std::make_shared<AudioMixerGroup>("Music", 0.5f);
    auto* second = runtime->createObject("Second")->addComponent<AudioSource>();
    second->setClip(clip);
    second->setVolume(0.5f);
    second->setOutputGroup(group);
    // The first source plays the same clip, so it must be silent before the second is measured.
    source->stop();
    second->play();
    // Source volume 0.5 times group volume 0.5 gives 0.25 of the reference.
    EXPECT_NEAR(peak(run(10), RAMP_FRAMES), 0.25f * full, 0.01f * full);
    // Changed while the source is playing: the new level, 0.5 times 1, must apply without a
    // restart.
    group->setVolume(1.0f);
    EXPECT_NEAR(peak(run(10), RAMP_FRAMES), 0.5f * full, 0.01f * full);
}

} // namespace
} // namespace engine::test
