// Video decoding figures on a 1280x720 H.264 clip with an AAC tone, made once with ffmpeg:
// decode-and-convert throughput on one decoder thread, the CPU share of real-time playback
// (pictures and sound, mixed on the loopback device), and the latency from open to first picture.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/video/VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Makes a test clip with ffmpeg, then measures decoding speed, the CPU share of paced playback and
// the time to the first picture. Main creates the clip and stores its path before the benchmarks
// run, and deletes the folder afterwards. The benchmarks open the clip through a helper that
// blocks until the decoder's callback reports the first picture, so decoding is under way when the
// helper returns.
extern char** environ;

namespace {

using namespace std::chrono_literals;

std::filesystem::path& clipPath() {
    static std::filesystem::path path;
    return path;
}

void makeClip(const std::filesystem::path& file) {
    // The sources are endless generators, so -t sets the length to 10 seconds. At 30 pictures per
    // second, -g 30 allows at most one second between key frames.
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30",
                                     "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
                                     "-t", "10", "-c:v", "libx264", "-preset", "medium", "-g", "30",
                                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", file.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    // The checks stop at the first failure, so waitpid runs only for a child that was really
    // spawned.
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot make the benchmark clip with ffmpeg");
}

double processCpuSeconds() {
    timespec t{};
    // This clock adds up the CPU time of all threads in the process, so decoder threads count as
    // well as the caller.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Opens the clip and waits for its first picture.
struct OpenedClip {
    std::mutex mutex;
    std::condition_variable changed;
    bool firstFrame = false;
    // Declared last and therefore destroyed first, while the mutex and the condition variable used
    // by its callback still exist.
    std::unique_ptr<engine::VideoDecoder> decoder;

    explicit OpenedClip(engine::VideoDecoderSettings settings) {
        decoder = std::make_unique<engine::VideoDecoder>(clipPath(), settings,
                                                         [this](engine::VideoDecoder::Notice notice, engine::VideoErrorCode) {
                                                             std::lock_guard lock(mutex);
                                                             if (notice == engine::VideoDecoder::Notice::FirstFrame)
                                                                 firstFrame = true;
                                                             changed.notify_all();
                                                         });
        std::unique_lock lock(mutex);
        // The flag is set under the mutex, so a picture reported before this wait begins is not
        // missed. Other notices wake the wait but do not end it; without a first picture it throws
        // after 10 seconds.
        if (!changed.wait_for(lock, 10s, [&] { return firstFrame; }))
            throw std::runtime_error("the benchmark clip did not open");
    }
};

void BM_DecodeAndConvert720p(benchmark::State& state) {
    OpenedClip clip({.mode = engine::VideoDecodeMode::Software, .threads = 1});
    engine::VideoFrame shown;
    // At 30 pictures per second this is about 0.033 s, so index 3 asks for the picture at 0.1 s.
    const double frameDuration = 1.0 / clip.decoder->info().frameRate;
    long frames = 0;
    long index = 0;
    for (auto _ : state) {
        // Asking for each picture's own time hands over exactly one picture per call.
        if (clip.decoder->videoEnded()) {
            // The seek and the index go back together; otherwise the next request would ask for a
            // time past the end of the clip.
            clip.decoder->seek(0.0);
            index = 0;
        }
        // The call may wait up to 5 seconds for the decoder, and a call that yields no picture is
        // not counted.
        if (clip.decoder->takeFrame(static_cast<double>(index++) * frameDuration, shown, 5s)) ++frames;
        benchmark::DoNotOptimize(shown.rgba.data());
    }
    // The rate is taken over wall time because the benchmark is registered with UseRealTime.
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAndConvert720p)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RealTimePlaybackCpuShare(benchmark::State& state) {
    engine::AudioDevice::openLoopback();
    for (auto _ : state) {
        OpenedClip clip({});
        engine::VideoFrame shown;
        engine::AudioVoice voice;
        voice.setStream(clip.decoder->audioStream());
        voice.play();
        constexpr double seconds = 5.0;
        // About 60 turns per second against a clip of 30 pictures per second, so roughly every
        // second turn has a new picture, about 150 in 5 seconds.
        constexpr auto frame = std::chrono::microseconds(16667);
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        long shownFrames = 0;
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
            // The deadline advances from the start time and not from the moment of waking, so late
            // wake-ups do not add up.
            next += frame;
            std::this_thread::sleep_until(next);
            double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (clip.decoder->takeFrame(now, shown)) ++shownFrames;
            engine::AudioDevice::instance().update(std::chrono::duration<double>(frame).count());
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // 1.5 CPU seconds over 5 seconds of wall time give 0.3; several busy threads can push the
        // value above 1.
        state.counters["cpu_share_of_one_core"] = (processCpuSeconds() - cpuStart) / wall;
        state.counters["pictures_shown"] = static_cast<double>(shownFrames);
    }
    engine::AudioDevice::shutdown();
}
BENCHMARK(BM_RealTimePlaybackCpuShare)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        OpenedClip clip({});
        state.PauseTiming();
        // Closing the decoder with the timer paused keeps its shutdown out of the opening latency.
        clip.decoder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    auto folder = std::filesystem::temp_directory_path() / ("caiet-video-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The path has to be set before the benchmarks run, since each opened clip reads it.
    clipPath() = folder / "clip720p.mp4";
    makeClip(clipPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
