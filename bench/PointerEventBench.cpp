// Pointer evaluation per frame with N interactive objects stacked under the pointer: the
// button is held and hover is on, so each frame makes two queries (pressed, hover), ranks
// every hit by the render-order rule and sends PRESSED and OVER to the topmost object.

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/SpriteMouseEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace OzaUtils::Events;

void BM_PointerEvaluation(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    engine::installRenderAndInput();
    engine::SortingLayers::set({"Default", "Layer1", "Layer2", "Layer3"});
    auto* camera = engine::GameObject::create("Main Camera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<engine::Camera>();
    int overs = 0;
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::create("Button" + std::to_string(i));
        go->transform().setPosition({static_cast<float>(i % 7) * 0.1f, static_cast<float>(i % 5) * 0.1f, 0});
        auto* renderer = go->addComponent<engine::SpriteRenderer>();
        renderer->setSortingLayerName("Layer" + std::to_string(1 + i % 3));
        renderer->setSortingOrder(i % 17);
        go->addComponent<engine::BoxCollider2D>()->setSize({2, 2});
        go->addComponent<SpriteMouseEvent>()->MouseEvent.subscribe([&](engine::SpriteRenderer&, MouseEventType type) {
            if (type == MouseEventType::OVER) ++overs;
        });
    }
    auto& processor = *MouseEventProccessor::Instance();
    processor.captureMouseMouveEvents = true;
    auto& input = engine::InputSystem::ensureInstalled();
    input.pointer(engine::ScriptInput::PointerAction::Press, {0.2f, 0.1f});
    runtime.runFrame(1.0 / 60.0);  // down and enter
    runtime.runFrame(1.0 / 60.0);
    const engine::Vec3 pointer = engine::Input::mousePosition();
    if (state.range(1)) {
        // The reference: the physics point query alone, twice, as the evaluation makes it.
        auto& world = engine::PhysicsWorld::current();
        for (auto _ : state) {
            benchmark::DoNotOptimize(world.overlapPointAll({0.2f, 0.1f}));
            benchmark::DoNotOptimize(world.overlapPointAll({0.2f, 0.1f}));
        }
        state.counters["objects"] = count;
        return;
    }
    for (auto _ : state) processor.CheckPosition(pointer);
    if (overs == 0) state.SkipWithError("the pointer found no object");
    state.counters["objects"] = count;
}
// Second argument 1: the two bare physics queries only.
BENCHMARK(BM_PointerEvaluation)->Args({50, 0})->Args({50, 1})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
