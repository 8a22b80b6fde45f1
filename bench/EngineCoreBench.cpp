// Frame cost of busy scenes, scene-file load time and many waiting routines.

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Its Update is one multiplication and one addition, so little of a measured frame is spent in the
// component itself. In the scene benchmark its target field also gives the loader an object
// reference to read.
class Spinner : public engine::Component {
public:
    float angle = 0;
    float speed = 90;
    engine::Ref<engine::GameObject> target;
    void Update() override { angle += speed * 0.016f; }
    static void describe(engine::TypeInfoBuilder<Spinner>& t) {
        t.field("angle", &Spinner::angle).field("speed", &Spinner::speed).field("target", &Spinner::target);
    }
};

// Adds a string and an integer array to the kinds of field the loader has to read.
class Tag : public engine::Component {
public:
    std::string label;
    std::vector<int> numbers;
    static void describe(engine::TypeInfoBuilder<Tag>& t) { t.field("label", &Tag::label).field("numbers", &Tag::numbers); }
};

class Waiter : public engine::Component {
public:
    // 1e9 seconds is over 31 years of scene time, so no routine finishes while frames are being
    // timed.
    engine::Routine wait() { co_await engine::WaitSeconds{1e9}; }
};

// Objects are created before the timed loop, so only runFrame is measured. Items are frames times
// objects: 10 frames with 300 objects count as 3000, which makes the rates for 300 and 5000
// comparable.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::create("Object")->addComponent<Spinner>();
    for (auto _ : state) runtime.runFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    auto* host = engine::GameObject::create("Host")->addComponent<Waiter>();
    // All routines hang on one component, which keeps the cost of extra objects out of the result.
    for (int i = 0; i < state.range(0); ++i) host->startRoutine(host->wait());
    for (auto _ : state) runtime.runFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Writes a generated scene to a temporary folder and times only the loading. The names registered
// here must match the "type" strings written into the file.
void BM_LoadSceneFile(benchmark::State& state) {
    engine::registerEngineTypes();
    engine::ComponentRegistry::instance().add<Spinner>("Spinner");
    engine::ComponentRegistry::instance().add<Tag>("Tag");
    // The process id keeps benchmark processes running side by side out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("caiet-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    {
        // The enclosing block closes the stream, so the whole file is written out before the first
        // load.
        std::ofstream out(root / "Scenes/Big.scene.json");
        out << "{\"objects\": [";
        for (int i = 0; i < state.range(0); ++i) {
            // Object i targets object i / 2, so o7 points to o3 and o0 to itself; every target
            // exists in the file.
            out << (i ? "," : "") << "{\"name\": \"Object" << i << "\", \"id\": \"o" << i << "\", \"position\": [" << i
                << ", 1, 0], \"components\": [{\"type\": \"Spinner\", \"fields\": {\"speed\": 45, \"target\": \"o"
                << (i / 2) << "\"}}, {\"type\": \"Tag\", \"fields\": {\"label\": \"tag\", \"numbers\": [1, 2, 3]}},"
                << "{\"type\": \"Spinner\"}]}";
        }
        out << "]}";
    }
    engine::Resources::setContentRoot(root);
    engine::Runtime runtime;
    for (auto _ : state) {
        if (!runtime.scenes().loadScene("Big")) state.SkipWithError("the scene did not load");
    }
    // Counts objects, not scenes: 5 loads of 1000 objects give 5000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneFile)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
