// Frame cost of sprite-heavy scenes at 1920x1080: the offscreen software target that headless
// runs use, and a real window (run under a display, e.g. `xvfb-run -a engine_render_bench`)
// through the renderer the engine picks there. Each sprite is re-tinted every frame.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times whole runtime frames over a grid of sprites sharing one white 64x64 texture, with either
// an offscreen or a windowed render system. Both benchmarks build a runtime, add their render
// system, fill the scene and enter a common timing loop, so the target is what differs between
// them. A component beside the renderer changes its tint in Update, and its target has to be set
// before the first frame because Update uses it unchecked.
class Tinter : public engine::Component {
public:
    engine::SpriteRenderer* target = nullptr;
    float phase = 0;
    void Update() override {
        phase += 0.01f;
        // Green follows the fractional part of phase, so it climbs from 0.5 towards 1 and drops
        // back: phase 1.25 gives 0.625.
        target->setColor({1, 0.5f + 0.5f * (phase - static_cast<float>(static_cast<int>(phase))), 1, 1});
    }
};

void fillScene(int count) {
    engine::GameObject::create("Camera")->addComponent<engine::Camera>();
    auto texture = engine::Texture::solid(64, 64, engine::Color::white());
    auto sprite = engine::Sprite::whole(texture);
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::create("Sprite");
        // The grid has 60 columns and 34 rows, 2040 places in all, so sprite 2040 lands on sprite
        // 0 and a scene of 5000 overlaps itself.
        go->transform().setPosition({-9.0f + static_cast<float>(i % 60) * 0.3f, -5.0f + static_cast<float>((i / 60) % 34) * 0.3f});
        auto* r = go->addComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->setSortingOrder(i % 7);
        go->addComponent<Tinter>()->target = r;
    }
}

void runFrames(benchmark::State& state, engine::Runtime& runtime) {
    for (auto _ : state) runtime.runFrame(1.0 / 60.0);
    state.SetLabel(engine::RenderSystem::current()->renderer().name());
}

void BM_FrameOffscreen(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.addSystem(engine::RenderSystem::offscreen(1920, 1080));
    fillScene(static_cast<int>(state.range(0)));
    runFrames(state, runtime);
}
BENCHMARK(BM_FrameOffscreen)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FrameWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as no display, just like an unset one.
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::Runtime runtime;
    auto window = engine::Window::open("bench", 1920, 1080);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    runtime.addSystem(engine::RenderSystem::windowed(std::move(window), false));
    fillScene(static_cast<int>(state.range(0)));
    runFrames(state, runtime);
}
BENCHMARK(BM_FrameWindow)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
