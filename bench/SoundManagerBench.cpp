// Sound manager costs around its clean-up threshold of 200 listed sounds: a Play that reuses a
// finished sound among 199 listed ones, a Play with 199 listed (makes a new source), the Play
// that finds 200 listed and cleans them up first, and CleanUp of 200 finished sounds.

#include "OzaUtils/Sound/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "tests/engine/audio/ToneFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using OzaUtils::Sound::SoundManager;

// Sets up a loopback audio device, a short tone file, a runtime and a fresh sound manager for each
// benchmark, and takes them down again at its end. The benchmarks first bring the manager's list
// to a chosen length with finished sounds, with the timer paused where this happens inside the
// loop, and then time a single Play or CleanUp. The list length decides which path Play takes, so
// it has to be exact.
class SoundBench {
public:
    SoundBench() {
        engine::AudioDevice::openLoopback(48000);
        _file = std::filesystem::temp_directory_path() / ("caiet-sound-bench-" + std::to_string(::getpid()) + ".wav");
        engine::test::writeTone(_file, {.seconds = 0.2});
        _runtime = std::make_unique<engine::Runtime>();
        SoundManager::reset();
        manager = SoundManager::getInstance();
        handle = manager->addSound(engine::AudioClip::loadFile(_file, "beep", engine::AudioClipLoadMode::Decoded));
    }
    ~SoundBench() {
        // The bench lets go of its own reference first, so that it cannot keep the manager alive
        // past the reset below.
        manager.reset();
        _runtime.reset();
        SoundManager::reset();
        engine::AudioDevice::shutdown();
        std::filesystem::remove(_file);
    }
    // Nothing listed, then `count` sounds listed, none of them playing.
    void listFinished(int count) {
        manager->StopAll();
        manager->CleanUp();
        frame();
        // This form of Play adds a new entry per call. For a count of 200 the last call finds 199
        // listed, so filling the list does not set off the clean-up itself.
        for (int i = 0; i < count; ++i) manager->Play(handle)->Stop();
    }
    void frame() { _runtime->runFrame(1.0 / 60.0); }

    std::shared_ptr<SoundManager> manager;
    std::shared_ptr<OzaUtils::Sound::SoundClip> handle;

private:
    std::filesystem::path _file;
    std::unique_ptr<engine::Runtime> _runtime;
};

void BM_PlayReusingAmong199Listed(benchmark::State& state) {
    SoundBench bench;
    // Filling once is enough here, because a reused sound does not lengthen the list; the counter
    // at the end shows the length.
    bench.listFinished(199);
    auto* player = bench.manager->DefaultPlayerObject();
    for (auto _ : state) {
        auto sound = bench.manager->Play(bench.handle, player, true);
        state.PauseTiming();
        // Stopping the sound and running a frame outside the timing gives the next pass a finished
        // sound to reuse.
        sound->Stop();
        bench.frame();
        state.ResumeTiming();
    }
    state.counters["listed"] = static_cast<double>(bench.manager->persistentSoundCount());
}
BENCHMARK(BM_PlayReusingAmong199Listed)->Iterations(2000);

void BM_PlayWith199Listed(benchmark::State& state) {
    SoundBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        // The timed Play adds the 200th entry, so without a refill the next pass would measure the
        // clean-up instead.
        bench.listFinished(199);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.manager->Play(bench.handle));
    }
}
BENCHMARK(BM_PlayWith199Listed)->Iterations(200);

void BM_PlayThatCleansUp200(benchmark::State& state) {
    SoundBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.listFinished(200);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.manager->Play(bench.handle));
    }
    // Shows the list length after the last timed Play, which tells whether the clean-up took
    // place.
    state.counters["listed after"] = static_cast<double>(bench.manager->persistentSoundCount());
}
BENCHMARK(BM_PlayThatCleansUp200)->Iterations(200);

void BM_CleanUp200Finished(benchmark::State& state) {
    SoundBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.listFinished(200);
        state.ResumeTiming();
        bench.manager->CleanUp();
    }
}
BENCHMARK(BM_CleanUp200Finished)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
