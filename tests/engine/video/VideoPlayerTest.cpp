/*
 * Drives a VideoPlayer through Runtime frames stepped by hand and checks its picture, clock,
 * events and sound. SetUp creates a frame-exact player and records its events in a list. A test
 * opens a file, calls waitFor(), which runs frames of zero length until the decoder's news
 * arrives, and then advances in steps of one picture, so the expected frame number follows from
 * the number of steps. TearDown destroys the runtime before it clears the queue and closes the
 * audio device.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/Samples.h"
#include "tests/engine/video/TestVideo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace engine::test {
namespace {

using namespace std::chrono_literals;
// One step lasts exactly one picture of the clip, so n steps of playing from the start show
// picture n.
constexpr double STEP = 1.0 / 30.0;

class VideoPlayerTest : public OneClipSuite {
protected:

    void SetUp() override {
        AudioDevice::openLoopback(48000);
        runtime = std::make_unique<Runtime>();
        player = runtime->createObject("Screen")->addComponent<VideoPlayer>();
        player->setFrameExact(true);
        // The list has no lock, so this handler must run on the thread that calls runFrame, not on
        // the decoder's.
        player->events.subscribe([this](VideoPlayer&, VideoEventType type, VideoErrorCode error) {
            events.emplace_back(type, error);
        });
    }
    void TearDown() override {
        // Destroys the player too, leaving the raw pointer dangling; what its decoder had queued
        // is then discarded by the clear.
        runtime.reset();
        MainThreadQueue::instance().clear();
        AudioDevice::shutdown();
    }

    // Frames of no time until an event of this type arrives from the decoder thread.
    bool waitFor(VideoEventType type) {
        for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
            runtime->runFrame(0.0);
            // Searches the whole history, so an event recorded earlier counts at once. Clear the
            // list before waiting for the same type a second time.
            for (auto& [t, e] : events)
                if (t == type) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    int shownFrame() const {
        const VideoSurface& s = player->surface();
        // -1 marks an empty surface, since 0 is a valid frame number.
        return s.hasPicture() ? frameNumber(s.pixels(), s.width(), s.height()) : -1;
    }
    int count(VideoEventType type) const {
        int n = 0;
        for (auto& [t, e] : events) n += t == type;
        return n;
    }

    std::unique_ptr<Runtime> runtime;
    VideoPlayer* player = nullptr;
    std::vector<std::pair<VideoEventType, VideoErrorCode>> events;
};

TEST_F(VideoPlayerTest, OpensPlaysSeeksAndFinishesOnce) {
    player->open(folder() / "clip.mp4", VideoPathKind::Absolute, false);
    ASSERT_TRUE(waitFor(VideoEventType::FirstFrameReady));
    ASSERT_EQ(events.front().first, VideoEventType::ReadyToPlay);
    EXPECT_TRUE(player->isReady());
    EXPECT_NEAR(player->duration(), 3.0, 0.05);
    // The frames run while waiting had no length, so the clip is still at its first picture.
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(player->surface().width(), 160);
    EXPECT_FALSE(player->isPlaying());

    player->play();
    std::uint64_t counter = player->surface().frameCounter();
    for (int frame = 1; frame <= 15; ++frame) {
        runtime->runFrame(STEP);
        EXPECT_EQ(shownFrame(), frame);
    }
    // The counter rises once per new picture: 15 more after 15 steps means none was skipped or
    // delivered twice.
    EXPECT_EQ(player->surface().frameCounter(), counter + 15);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);

    player->seek(1.5);
    // A seek takes effect on the surface in the next frame, even one of zero length; 1.5 s × 30 is
    // picture 45.
    runtime->runFrame(0.0);
    EXPECT_EQ(shownFrame(), 45);
    EXPECT_NEAR(player->time(), 1.5, 1e-9);

    int finishedAt = -1;
    for (int frame = 1; frame <= 60 && finishedAt < 0; ++frame) {
        runtime->runFrame(STEP);
        if (count(VideoEventType::FinishedPlaying) > 0) finishedAt = frame;
    }
    // 1.5 s of pictures are left (45 frames); the AAC track runs up to a frame longer and
    // its end is seen by the frame after the one that rendered it.
    EXPECT_GE(finishedAt, 45);
    EXPECT_LE(finishedAt, 47);
    EXPECT_EQ(shownFrame(), 89);
    EXPECT_FALSE(player->isPlaying());
    // Another second of frames after the end shows that the finish is not announced again.
    for (int frame = 0; frame < 30; ++frame) runtime->runFrame(STEP);
    EXPECT_EQ(count(VideoEventType::FinishedPlaying), 1);
    EXPECT_EQ(count(VideoEventType::Error), 0);
}

TEST_F(VideoPlayerTest, AutoPlayAndPauseHoldThePicture) {
    player->open(folder() / "clip.mp4", VideoPathKind::Absolute, true);
    ASSERT_TRUE(waitFor(VideoEventType::FirstFrameReady));
    EXPECT_TRUE(player->isPlaying());
    for (int frame = 0; frame < 10; ++frame) runtime->runFrame(STEP);
    player->pause();
    // Ten playing steps reached picture 10; these ten paused ones must not move it.
    for (int frame = 0; frame < 10; ++frame) runtime->runFrame(STEP);
    EXPECT_EQ(shownFrame(), 10);
    player->stop();
    // Stopping rewinds to the start, and a frame has to run before the surface shows picture 0
    // again. The clock stays at 0 during that frame.
    runtime->runFrame(STEP);
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, SoundTrackPlaysThroughTheDeviceAtThePlayersVolume) {
    player->open(folder() / "clip.mp4", VideoPathKind::Absolute, true);
    ASSERT_TRUE(waitFor(VideoEventType::FirstFrameReady));
    std::vector<float> sound;
    for (int frame = 0; frame < 15; ++frame) {
        runtime->runFrame(STEP);
        auto& rendered = AudioDevice::instance().lastRender();
        sound.insert(sound.end(), rendered.begin(), rendered.end());
    }
    // Frame-exact: the tone is there from the first frame on, as long as the pictures.
    EXPECT_LT(firstLoudFrame(sound), 100);
    // 15 steps of 1/30 s are half a second: 24000 frames at 48000 Hz, with two interleaved
    // channels.
    EXPECT_EQ(sound.size(), 24000u * 2);
    EXPECT_GT(peak(sound, 1000), 0.05f);
    player->setVolume(0.0f);
    // Runs a few frames so that the render being measured comes well after the volume change.
    for (int frame = 0; frame < 3; ++frame) runtime->runFrame(STEP);
    EXPECT_LT(peak(AudioDevice::instance().lastRender()), 1e-3f);
}

TEST_F(VideoPlayerTest, OpensRelativeToTheReadOnlyDataFolder) {
    // The content root is process-wide, so it is reset at the end of the test.
    Paths::setContentRoot(folder());
    player->open("clip.mp4", VideoPathKind::ReadOnlyData, false);
    // The path is already resolved when open() returns, before the decoder has reported anything.
    EXPECT_EQ(player->file(), folder() / "clip.mp4");
    EXPECT_TRUE(waitFor(VideoEventType::ReadyToPlay));
    Paths::setContentRoot({});
}

TEST_F(VideoPlayerTest, MissingAndTruncatedFilesRaiseErrorEvents) {
    auto truncated = folder() / "truncated.mp4";
    std::filesystem::copy_file(folder() / "clip.mp4", truncated, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);

    player->open(folder() / "missing.mp4", VideoPathKind::Absolute, true);
    ASSERT_TRUE(waitFor(VideoEventType::Error));
    EXPECT_EQ(events.back(), std::make_pair(VideoEventType::Error, VideoErrorCode::FileNotFound));
    // Without this, waitFor() would find the first file's error and return before the second file
    // had been tried.
    events.clear();
    player->open(truncated, VideoPathKind::Absolute, true);
    ASSERT_TRUE(waitFor(VideoEventType::Error));
    // Comparing the whole list proves that the error came alone, with no ReadyToPlay or
    // FirstFrameReady before it.
    EXPECT_EQ(events, (std::vector{std::make_pair(VideoEventType::Error, VideoErrorCode::UnsupportedFormat)}));
    EXPECT_FALSE(player->isReady());
    player->play(); // harmless
    runtime->runFrame(STEP);
    EXPECT_FALSE(player->isPlaying());

    // The same player still plays a good file afterwards.
    events.clear();
    player->open(folder() / "clip.mp4", VideoPathKind::Absolute, false);
    EXPECT_TRUE(waitFor(VideoEventType::FirstFrameReady));
}

TEST_F(VideoPlayerTest, CloseDropsThePictureAndLaterNotices) {
    player->open(folder() / "clip.mp4", VideoPathKind::Absolute, true);
    player->close(); // the decoder thread is gone once this returns, its notices queued
    // Gives notices that were already queued their chance to arrive; the empty list shows that
    // those of a closed video are dropped.
    runtime->runFrame(0.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(player->surface().hasPicture());
    EXPECT_FALSE(player->isOpen());
}

} // namespace
} // namespace engine::test
