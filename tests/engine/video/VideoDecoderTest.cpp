/*
 * Runs VideoDecoder on a real encoded clip and checks its notices, pictures, sound and error
 * codes. The callback installed by open() appends each notice to a list guarded by a mutex, and
 * notice(n) blocks until that list is long enough, so a test waits for the notice it depends on
 * before it takes frames, seeks or reads sound. Pictures are identified by the frame number coded
 * in their colour. The parameterised suite at the end reuses the same helpers on files that cannot
 * be opened.
 */
#include "engine/video/VideoDecoder.h"
#include "tests/engine/video/TestVideo.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace engine::test {
namespace {

using namespace std::chrono_literals;

class VideoDecoderTest : public OneClipSuite {
protected:

    // The callback captures the fixture, so the returned decoder must be destroyed before the
    // fixture is; the tests hold it in a local variable.
    std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file) {
        return std::make_unique<VideoDecoder>(file, VideoDecoderSettings{},
                                              [this](VideoDecoder::Notice notice, VideoErrorCode error) {
                                                  std::lock_guard lock(_mutex);
                                                  _notices.push_back({notice, error});
                                                  _changed.notify_all();
                                              });
    }

    // Waits (on the decoder thread, generously) for the n-th notice.
    std::pair<VideoDecoder::Notice, VideoErrorCode> notice(std::size_t index) {
        std::unique_lock lock(_mutex);
        // The condition looks at the list size rather than at the wake-up, so a notice that came
        // before the wait is found at once. A silent decoder makes the test throw after 10 s
        // instead of hanging.
        if (!_changed.wait_for(lock, 10s, [&] { return _notices.size() > index; }))
            throw std::runtime_error("no notice from the decoder");
        return _notices[index];
    }

    std::size_t noticeCount() {
        std::lock_guard lock(_mutex);
        return _notices.size();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::pair<VideoDecoder::Notice, VideoErrorCode>> _notices;
};

TEST_F(VideoDecoderTest, OpensAndDescribesTheFile) {
    auto decoder = open(folder() / "clip.mp4");
    EXPECT_EQ(notice(0).first, VideoDecoder::Notice::Opened);
    EXPECT_EQ(notice(1).first, VideoDecoder::Notice::FirstFrame);
    VideoDecoder::Info info = decoder->info();
    EXPECT_NEAR(info.duration, 3.0, 0.05);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_DOUBLE_EQ(info.frameRate, 30.0);
    EXPECT_TRUE(info.hasAudio);
    EXPECT_EQ(info.audioRate, 48000);
    EXPECT_EQ(info.audioChannels, 1);
    EXPECT_FALSE(info.hardwareDecoding);
}

TEST_F(VideoDecoderTest, HandsOverThePictureOfEachTimeAndEnds) {
    auto decoder = open(folder() / "clip.mp4");
    notice(1);
    VideoFrame shown;
    int handed = 0;
    for (int frame = 0; frame < 90; frame += 7) {
        // The extra 0.01 s puts the request well inside the picture's 33 ms: frame 7 asks for
        // 0.243 s, between 0.233 and 0.267, so rounding cannot select frame 6.
        double time = frame / 30.0 + 0.01;
        ASSERT_TRUE(decoder->takeFrame(time, shown, 5s)) << frame;
        EXPECT_EQ(frameNumber(shown.rgba.data(), shown.width, shown.height), frame);
        EXPECT_NEAR(shown.time, frame / 30.0, 1e-3);
        ++handed;
    }
    // The last request was for frame 84, so pictures 85 to 89 are still to come.
    EXPECT_FALSE(decoder->videoEnded());
    // A time beyond the end yields the last picture once; after that there is nothing newer, and
    // the next call returns false.
    ASSERT_TRUE(decoder->takeFrame(10.0, shown, 5s));
    EXPECT_EQ(frameNumber(shown.rgba.data(), shown.width, shown.height), 89);
    EXPECT_TRUE(decoder->videoEnded());
    EXPECT_FALSE(decoder->takeFrame(20.0, shown, 100ms));
}

TEST_F(VideoDecoderTest, SeekShowsThePictureOnScreenAtTheTarget) {
    auto decoder = open(folder() / "clip.mp4");
    notice(1);
    VideoFrame shown;
    ASSERT_TRUE(decoder->takeFrame(0.0, shown, 5s));
    // 1.55 s is inside frame 46, between the keyframes at 30 and 60.
    for (double target : {1.55, 0.5, 2.999}) {
        decoder->seek(target);
        ASSERT_TRUE(decoder->takeFrame(target, shown, 5s));
        EXPECT_EQ(frameNumber(shown.rgba.data(), shown.width, shown.height), static_cast<int>(target * 30)) << target;
    }
}

TEST_F(VideoDecoderTest, SoundTrackCoversTheVideoAndRestartsAfterASeek) {
    auto decoder = open(folder() / "clip.mp4");
    notice(0);
    auto stream = decoder->audioStream();
    ASSERT_NE(stream, nullptr);
    std::vector<std::int16_t> buffer(4096);
    auto readAll = [&] {
        long frames = 0;
        for (auto deadline = std::chrono::steady_clock::now() + 10s; !stream->ended();) {
            // The clip is mono, so 4096 frames fit exactly in the 4096 samples of the buffer.
            frames += stream->read(buffer.data(), 4096);
            VideoFrame ignored;
            decoder->takeFrame(100.0, ignored); // keep the pictures flowing
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("sound never ended");
        }
        return frames;
    };
    EXPECT_NEAR(readAll() / 48000.0, 3.0, 0.05);
    decoder->seek(2.0);
    // The same stream object is read again: unless the seek cleared its ended state, the loop
    // would count 0 frames. From 2.0 s, one of the three seconds remains.
    EXPECT_NEAR(readAll() / 48000.0, 1.0, 0.05);
}

struct BadFile {
    const char* name;
    VideoErrorCode error;
};

class BadVideoFiles : public VideoDecoderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadVideoFiles, FailWithTheirErrorCode) {
    const auto& bad = GetParam();
    auto path = folder() / bad.name;
    if (std::string(bad.name) == "truncated.mp4") {
        std::filesystem::copy_file(folder() / "clip.mp4", path, std::filesystem::copy_options::overwrite_existing);
        // ffmpeg writes an mp4's index after the media data by default, so cutting off the second
        // half removes it.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    } else if (std::string(bad.name) == "text.mp4") {
        std::ofstream(path) << "not a video at all";
    }
    auto decoder = open(path);
    EXPECT_EQ(notice(0), std::make_pair(VideoDecoder::Notice::Failed, bad.error));
    // The decoder is destroyed before counting, so an extra notice sent while it shuts down would
    // be caught as well.
    decoder.reset();
    EXPECT_EQ(noticeCount(), 1u);
}

// The first four letters name each case (miss, trun, text); they must stay distinct, as test names
// have to be unique.
INSTANTIATE_TEST_SUITE_P(Files, BadVideoFiles,
                         ::testing::Values(BadFile{"missing.mp4", VideoErrorCode::FileNotFound},
                                           BadFile{"truncated.mp4", VideoErrorCode::UnsupportedFormat},
                                           BadFile{"text.mp4", VideoErrorCode::UnsupportedFormat}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 4); });

} // namespace
} // namespace engine::test
