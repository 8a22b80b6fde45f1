// Turning a spread of the demo magazine: the viewer's page change (picture decode and cache
// window), the page-area reload of the controller, and the frame that shows it.

#include "OzaUtils/FrameworkTypes.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/VirtualRevista/VirtualRevista.h"
#include "worksheets/WorksheetTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/Resources.h"
#include "engine/testing/SceneDriver.h"

#include <benchmark/benchmark.h>

namespace {

using Viewer = OzaUtils::Interface::VirtualRevista::VirtualRevista;

// neighbours: spreads kept on each side; 0 makes every turn decode its pictures again.
void TurnSpread(benchmark::State& state) {
    engine::registerEngineTypes();
    OzaUtils::registerFrameworkTypes();
    worksheets::registerWorksheetTypes();
    engine::SortingLayers::set({"Default", "Background", "Pages", "Foreground", "UI", "Layer1", "Layer2", "Layer3",
                                "layer5", "Layer6", "Layer7", "Overlay"});
    engine::SceneDriver driver({CAIET_CONTENT_DIR, 1.0 / 60.0, 1});
    engine::installRenderAndInput();
    if (!driver.loadScene("VirtualRevista")) {
        state.SkipWithError("the demo content has no VirtualRevista scene");
        return;
    }
    driver.step();
    Viewer& viewer = *driver.runtime().find("Magazine")->getComponent<Viewer>();
    viewer.neighboringPagesToCache = static_cast<int>(state.range(0));
    bool forward = true;
    for (auto _ : state) {
        // 2-3 <-> 4-5 <-> 6-7 and back
        const int page = viewer.CurrentPageNumber();
        if (page >= 6) forward = false;
        if (page <= 2) forward = true;
        if (forward) viewer.GoNext();
        else viewer.GoPrev();
        driver.step();
    }
    OzaUtils::Interface::Navigation::Navigator::ResetInstance();
}
BENCHMARK(TurnSpread)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
