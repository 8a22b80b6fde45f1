// A scene change's own cost, without the loading screen's fades: the demo content's scenes
// replaced through the navigator (no loading-screen template, so nothing fades) until the new
// scene has run its first frame and the change has completed.

#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/testing/SceneDriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using OzaUtils::Interface::Navigation::Navigator;
using OzaUtils::Interface::Video::MovieConfig;
using OzaUtils::Interface::Video::MovieType;

// Times a level load through the navigator plus the driver steps that follow, for a plain scene
// and for one that needs a movie configuration. Type registration and the data root come before
// the driver, which loads Interface as the starting scene. The navigator and the navigation events
// are reset after the driver's scope has ended, and the data folder goes last.
void changeTo(benchmark::State& state, const char* scene, bool withMovie) {
    engine::Log::setStderrEnabled(false);
    engine::registerEngineTypes();
    OzaUtils::registerFrameworkTypes();
    // The process id in the name keeps benchmark processes running side by side out of each
    // other's data.
    const auto data = std::filesystem::temp_directory_path() / ("caiet-scene-bench-" + std::to_string(getpid()));
    engine::Paths::setRootOverride(data);
    OzaUtils::Interface::Video::FullscreenPlayer::isDebug = false;
    {
        engine::SceneDriver driver({CAIET_CONTENT_DIR});
        driver.loadScene("Interface");
        for (auto _ : state) {
            // The configuration is made anew before each load and inside the timed part, so its
            // cost counts in the VideoPlayer figure.
            if (withMovie)
                MovieConfig::Create("cap1part1.mp4", "Interface", "Interface", true, false, false, false, false,
                                    MovieType::NORMAL, false);
            Navigator::getInstance().LoadLevel(scene);
            driver.step(2);
            // Going back to Interface is not timed; it makes every change start from the same
            // scene.
            state.PauseTiming();
            driver.loadScene("Interface");
            driver.clearLog();
            state.ResumeTiming();
        }
    }
    Navigator::ResetInstance();
    OzaUtils::Interface::Events::NavigationEventSystem::reset();
    std::filesystem::remove_all(data);
}

void BM_SceneChange_Interface(benchmark::State& state) { changeTo(state, "Interface", false); }
void BM_SceneChange_VideoPlayer(benchmark::State& state) { changeTo(state, "VideoPlayer", true); }

BENCHMARK(BM_SceneChange_Interface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChange_VideoPlayer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
