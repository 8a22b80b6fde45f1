/*
 * Opens the loopback device before a test and closes it afterwards, so sound can be rendered and
 * inspected without audio hardware. Derived fixtures that override SetUp or TearDown must call
 * these versions, with their own audio objects released before the device shuts down.
 */
#pragma once
// Loopback device at a known rate plus a scratch folder for generated sound files.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/ToneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace engine::test {

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int RATE = 48000;

    void SetUp() override {
        AudioDevice::openLoopback(RATE);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep parallel runs apart. Parameterized names contain
        // slashes, which create nested folders.
        _dir = std::filesystem::temp_directory_path() /
               ("caiet-audio-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(_dir);
    }

    void TearDown() override {
        AudioDevice::shutdown();
        std::filesystem::remove_all(_dir);
    }

    std::filesystem::path file(const std::string& name) const { return _dir / name; }

    // Reusing a name overwrites the earlier file. A failed load is recorded but null is still
    // returned.
    std::shared_ptr<AudioClip> toneClip(const Tone& tone, AudioClipLoadMode mode = AudioClipLoadMode::Automatic,
                                        const std::string& name = "tone") {
        auto path = file(name + ".wav");
        writeTone(path, tone);
        auto clip = AudioClip::loadFile(path, name, mode);
        EXPECT_NE(clip, nullptr);
        return clip;
    }

    static AudioDevice& device() { return AudioDevice::instance(); }

private:
    std::filesystem::path _dir;
};

} // namespace engine::test
