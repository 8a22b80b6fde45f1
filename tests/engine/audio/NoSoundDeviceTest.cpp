// A machine without a sound card: OpenAL Soft is left with no back end at all, as on a
// server or in CI, and the engine must carry on silently on the game clock.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ToneFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace engine::test {
namespace {

// OpenAL Soft reads its back-end list once, at its first use in the process.
const bool noBackends = ::setenv("ALSOFT_DRIVERS", "none", 1) == 0 && ::unsetenv(AudioDevice::DEVICE_ENV) == 0;

TEST(NoSoundDevice, OneWarningThenSoundsStillAdvanceAndFinish) {
    ASSERT_TRUE(noBackends);
    int warnings = 0;
    int observer = Log::addObserver([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });

    AudioDevice& device = AudioDevice::instance();
    EXPECT_TRUE(device.isLoopback());
    AudioDevice::shutdown();
    EXPECT_TRUE(AudioDevice::openDefault().isLoopback());
    EXPECT_EQ(warnings, 1);

    auto path = std::filesystem::temp_directory_path() / ("caiet-nodevice-" + std::to_string(::getpid()) + ".wav");
    writeTone(path, {.seconds = 0.5});
    auto clip = AudioClip::loadFile(path, "beep");
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    {
        AudioVoice voice;
        int finished = 0;
        voice.setOnFinished([&] { ++finished; });
        voice.setClip(clip);
        voice.play();
        for (int frame = 0; frame < 20; ++frame) AudioDevice::instance().update(1.0 / 60.0);
        EXPECT_TRUE(voice.isPlaying());
        EXPECT_NEAR(voice.time(), 20.0 / 60.0, 1e-3);
        for (int frame = 0; frame < 20; ++frame) AudioDevice::instance().update(1.0 / 60.0);
        EXPECT_EQ(finished, 1);
    }
    clip.reset();
    AudioDevice::shutdown();
    Log::removeObserver(observer);
}

} // namespace
} // namespace engine::test
