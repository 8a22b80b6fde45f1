// The exercise scenes of the demo magazine: loading one (scene file, pictures, clips, the
// exercise's start), and one frame of the busiest (six word boxes with pictures and labels).

#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "worksheets/WorksheetTypes.h"

#include "engine/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/Resources.h"
#include "engine/testing/SceneDriver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

void setUp() {
    engine::registerEngineTypes();
    OzaUtils::registerFrameworkTypes();
    worksheets::registerWorksheetTypes();
    std::ifstream manifest(std::string(CAIET_CONTENT_DIR) + "/manifest.json");
    engine::SortingLayers::set(nlohmann::json::parse(manifest).at("sortingLayers").get<std::vector<std::string>>());
}

// Arg 1: with the resource cache emptied first, so pictures and sounds are decoded again.
void LoadExerciseScene(benchmark::State& state) {
    setUp();
    engine::SceneDriver driver({CAIET_CONTENT_DIR, 1.0 / 60.0, 1});
    engine::installRenderAndInput();
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::Resources::clearCache();
            state.ResumeTiming();
        }
        if (!driver.loadScene("Fisa5Game3")) {
            state.SkipWithError("the demo content has no Fisa5Game3 scene");
            return;
        }
        driver.step();  // the exercise starts in its first frame
    }
    OzaUtils::Interface::Navigation::Navigator::ResetInstance();
}
BENCHMARK(LoadExerciseScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BusiestExerciseFrame(benchmark::State& state) {
    setUp();
    engine::SceneDriver driver({CAIET_CONTENT_DIR, 1.0 / 60.0, 1});
    engine::installRenderAndInput();
    if (!driver.loadScene("Fisa5Game3")) {
        state.SkipWithError("the demo content has no Fisa5Game3 scene");
        return;
    }
    driver.step(2);
    for (auto _ : state) driver.step();
    OzaUtils::Interface::Navigation::Navigator::ResetInstance();
}
BENCHMARK(BusiestExerciseFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
