/*
 * Plays generated tones through the fixture's device and checks them in two ways: by levels
 * measured in the rendered samples, and by how many 0.01 s steps pass before the finished callback
 * arrives. Sound moves on when a test calls render with a frame count or update with seconds, so
 * nothing waits on real time. Level tests first measure a full-volume peak and state later
 * expectations as fractions of it. The second fixture repeats timing and volume checks on a
 * streamed clip.
 */
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/Samples.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Gain changes are ramped by the mixer over a few hundred frames; measure after that.
constexpr std::size_t RAMP_FRAMES = 1024;
constexpr double STEP = 1.0 / 100.0; // 480 frames at 48 kHz

class AudioVoiceTest : public AudioFixture {
protected:
    // Steps the device until the voice finishes; answers the number of steps, or -1.
    int stepsUntilFinished(AudioVoice& voice, int maxSteps) {
        int finishedAt = -1;
        // The count is a fixture member because the callback stays on the voice after this method
        // returns; a local captured by reference would dangle.
        voice.setOnFinished([&] { ++finishedCount; });
        // The loop does not stop at the finish: the remaining steps give a repeated callback the
        // chance to show up in finishedCount.
        for (int step = 1; step <= maxSteps; ++step) {
            device().update(STEP);
            if (finishedCount > 0 && finishedAt < 0) finishedAt = step;
        }
        return finishedAt;
    }
    int finishedCount = 0;
};

TEST_F(AudioVoiceTest, ClipPlaysToItsEndAndFinishesOnce) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 0.5}));
    voice.play();
    auto sound = device().render(RATE); // one second
    EXPECT_EQ(firstLoudFrame(sound), 1);  // a sine starts at zero
    EXPECT_NEAR(endOfSound(sound), RATE / 2, 4);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_DOUBLE_EQ(voice.time(), 0.0);

    voice.play();
    // Playing again starts from zero: 0.5 s at 0.01 s a step is 50.
    EXPECT_EQ(stepsUntilFinished(voice, 100), 50);
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(AudioVoiceTest, VolumeChangeWhilePlayingShowsAtTheNewLevel) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 2.0, .frequency = 500.0}));
    voice.play();
    float full = peak(device().render(4800));
    ASSERT_GT(full, 0.1f);

    voice.setVolume(0.25f);
    auto quieter = device().render(4800);
    // At 48 kHz a 500 Hz tone has 96 frames per cycle, so samples land on its crests and the peaks
    // compare closely.
    EXPECT_NEAR(peak(quieter, RAMP_FRAMES), 0.25f * full, 0.01f * full);

    voice.setVolume(3.0f); // clamped
    EXPECT_FLOAT_EQ(voice.volume(), 1.0f);
    EXPECT_NEAR(peak(device().render(4800), RAMP_FRAMES), full, 0.01f * full);
}

TEST_F(AudioVoiceTest, GainIsSourceVolumeTimesGroupVolume) {
    AudioVoice reference;
    reference.setClip(toneClip({.seconds = 2.0, .frequency = 500.0}));
    reference.play();
    float full = peak(device().render(4800));
    // A voice left playing would mix into the later renders and raise their peaks.
    reference.stop();

    auto group = std::make_shared<AudioMixerGroup>("Voices", 0.5f);
    AudioVoice voice;
    voice.setClip(reference.clip());
    voice.setVolume(0.5f);
    voice.setOutputGroup(group);
    voice.play();
    EXPECT_NEAR(peak(device().render(4800), RAMP_FRAMES), 0.25f * full, 0.01f * full);

    group->setVolume(0.2f); // reaches a sound that is already playing
    EXPECT_NEAR(peak(device().render(4800), RAMP_FRAMES), 0.1f * full, 0.01f * full);
}

TEST_F(AudioVoiceTest, SeekThenFinishAfterTheRemainingTime) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 1.0}));
    voice.play();
    device().update(STEP);
    voice.setTime(0.75);
    EXPECT_NEAR(voice.time(), 0.75, 1e-4);
    // The seek replaces the 0.01 s already played: 0.25 s is left, which is 25 steps.
    EXPECT_EQ(stepsUntilFinished(voice, 100), 25);
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(AudioVoiceTest, SeekPastTheEndFinishesAtOnce) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 1.0}));
    voice.play();
    voice.setTime(5.0);
    // The callback is installed after the seek and still hears the finish, so it has to come from
    // the next device step and not from setTime.
    EXPECT_EQ(stepsUntilFinished(voice, 10), 1);
}

TEST_F(AudioVoiceTest, PositionSetWhileStoppedIsWherePlayStarts) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 1.0}));
    voice.setTime(0.9);
    EXPECT_DOUBLE_EQ(voice.time(), 0.9);
    voice.play();
    EXPECT_EQ(stepsUntilFinished(voice, 100), 10);
}

TEST_F(AudioVoiceTest, PauseHoldsThePositionAndPlayResumes) {
    AudioVoice voice;
    voice.setClip(toneClip({.seconds = 1.0}));
    voice.play();
    device().update(0.3);
    voice.pause();
    EXPECT_TRUE(voice.isPaused());
    auto silence = device().render(RATE);
    EXPECT_LT(peak(silence, RAMP_FRAMES), 1e-3f);
    EXPECT_NEAR(voice.time(), 0.3, 1e-3);
    voice.play();
    // One second was rendered during the pause without using up the clip: 1.0 - 0.3 leaves 0.7 s,
    // or 70 steps.
    EXPECT_EQ(stepsUntilFinished(voice, 100), 70);
}

TEST_F(AudioVoiceTest, LoopNeverFinishesAndAStoppedVoiceStaysSilent) {
    auto clip = toneClip({.seconds = 0.2});
    AudioVoice looping;
    looping.setClip(clip);
    looping.setLoop(true);
    AudioVoice stopped;
    stopped.setClip(clip);
    stopped.setVolume(0.5f);
    int stoppedFinished = 0;
    stopped.setOnFinished([&] { ++stoppedFinished; });
    looping.play();
    stopped.play();
    device().update(0.05);
    // stop rewinds to zero and, unlike reaching the end, does not call the finished handler.
    stopped.stop();

    EXPECT_EQ(stepsUntilFinished(looping, 300), -1); // three seconds, fifteen times the clip
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_DOUBLE_EQ(stopped.time(), 0.0);
    EXPECT_EQ(stoppedFinished, 0);
    auto sound = device().render(RATE / 2);
    EXPECT_EQ(endOfSound(sound), RATE / 2); // sound to the last frame
    // time is the position inside the clip, not the total time played, so it stays below 0.2 after
    // more than three seconds.
    EXPECT_LT(looping.time(), 0.2);
}

class StreamedVoiceTest : public AudioVoiceTest {
protected:
    // Two seconds past the limit, so that the Automatic load mode chooses streaming.
    static constexpr double LENGTH = AudioClip::STREAM_ABOVE_SECONDS + 2.0;
    std::shared_ptr<AudioClip> song() {
        auto clip = toneClip({.seconds = LENGTH, .rate = RATE}, AudioClipLoadMode::Automatic, "song");
        EXPECT_TRUE(clip->isStreamed());
        return clip;
    }
};

TEST_F(StreamedVoiceTest, PositionAdvancesWithTheRenderedAudio) {
    AudioVoice voice;
    voice.setClip(song());
    voice.play();
    for (int step = 0; step < 150; ++step) device().update(STEP);
    EXPECT_NEAR(voice.time(), 1.5, 1e-3);
    voice.setTime(10.25);
    device().update(0.5);
    EXPECT_NEAR(voice.time(), 10.75, 1e-3);
}

TEST_F(StreamedVoiceTest, SeekNearTheEndThenFinishOnce) {
    AudioVoice voice;
    voice.setClip(song());
    voice.play();
    device().update(STEP);
    voice.setTime(LENGTH - 0.5);
    EXPECT_EQ(stepsUntilFinished(voice, 100), 50);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_LT(peak(device().render(4800)), 1e-3f);
}

TEST_F(StreamedVoiceTest, LoopWrapsAroundWithoutFinishing) {
    AudioVoice voice;
    voice.setClip(song());
    voice.setLoop(true);
    voice.play();
    voice.setTime(LENGTH - 0.25);
    EXPECT_EQ(stepsUntilFinished(voice, 100), -1);
    // 100 steps are one second: 0.25 s to the end, then 0.75 s into the next pass.
    EXPECT_NEAR(voice.time(), 0.75, 2e-3);
    auto sound = device().render(4800);
    EXPECT_GT(peak(sound), 0.1f);
}

TEST_F(StreamedVoiceTest, VolumeAppliesToStreams) {
    AudioVoice voice;
    voice.setClip(song());
    voice.play();
    float full = peak(device().render(4800));
    voice.setVolume(0.5f);
    EXPECT_NEAR(peak(device().render(4800), RAMP_FRAMES), 0.5f * full, 0.01f * full);
}

TEST_F(AudioVoiceTest, ReplacingTheDeviceWhileVoicesExistIsMisuse) {
    AudioVoice voice;
    // The voice has no clip and is not playing; that it exists is enough for the device to refuse.
    EXPECT_THROW(AudioDevice::openLoopback(RATE), std::logic_error);
}

TEST_F(AudioVoiceTest, RenderingStepsFollowTheGameClockExactly) {
    // Three steps of a third of a frame's worth of time render exactly one frame in total.
    for (int i = 0; i < 3; ++i) device().update(1.0 / (3.0 * RATE) + 1e-15);
    // Sizes count floats, two per stereo frame. The tiny extra in each step keeps the sum of three
    // from rounding to just under a frame.
    EXPECT_EQ(device().lastRender().size(), 2u);
    device().update(0.25);
    EXPECT_EQ(device().lastRender().size(), static_cast<std::size_t>(RATE / 2));
}

} // namespace
} // namespace engine::test
