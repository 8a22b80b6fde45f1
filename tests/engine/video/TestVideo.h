#pragma once
// Test videos made with the ffmpeg tool: a flat picture whose colour encodes its frame
// number (red = units × 25, blue = tens × 25, which survives lossy coding), 30 frames per
// second, a keyframe every 30 frames, and optionally a 440 Hz tone.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace engine::test {

struct TestVideo {
    double seconds = 3.0;
    int width = 160;
    int height = 120;
    bool tone = true;
};

inline void runTool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
}

inline void makeTestVideo(const std::filesystem::path& file, const TestVideo& video = {}) {
    std::string size = std::to_string(video.width) + "x" + std::to_string(video.height);
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     "color=c=black:s=" + size + ":r=30,geq=r='mod(N,10)*25':g=128:b='trunc(N/10)*25'"};
    if (video.tone) args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000"});
    args.insert(args.end(), {"-t", std::to_string(video.seconds), "-c:v", "libx264", "-preset", "veryfast", "-g", "30",
                             "-keyint_min", "30", "-sc_threshold", "0", "-pix_fmt", "yuv420p"});
    if (video.tone) args.insert(args.end(), {"-c:a", "aac", "-shortest"});
    args.push_back(file.string());
    runTool(args);
}

// The frame number a test picture shows, read from its centre pixel.
inline int frameNumber(const std::uint8_t* rgba, int width, int height) {
    const std::uint8_t* pixel = rgba + (static_cast<std::size_t>(height / 2) * width + width / 2) * 4;
    return static_cast<int>(std::lround(pixel[2] / 25.0)) * 10 + static_cast<int>(std::lround(pixel[0] / 25.0));
}

// A suite whose one clip (folder() / "clip.mp4") is made once: encoding is the slow part.
class OneClipSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        folder() = std::filesystem::temp_directory_path() /
                   ("caiet-" + std::string(suite ? suite->name() : "video") + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder());
        makeTestVideo(folder() / "clip.mp4");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    static std::filesystem::path& folder() {
        static std::filesystem::path path;
        return path;
    }
};

} // namespace engine::test
