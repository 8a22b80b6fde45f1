// One frame's update of many running tweens (position, scale and colour mixed).

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Tinted.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// Times the tween system's afterUpdate by itself, over move, scale and colour tweens created in
// turn, after one full frame has run. The component serves as a target for the colour tweens that
// merely stores its colour, so no sprite renderer is involved.
class Swatch : public engine::Component, public engine::Tinted {
public:
    engine::Color color() const override { return _color; }
    void setColor(engine::Color c) override { _color = c; }

private:
    engine::Color _color;
};

void BM_TweenUpdate(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::create("Sprite");
        switch (i % 3) {
        // A duration of 1e9 seconds keeps the tweens from finishing, so the load stays the same
        // throughout the measurement.
        case 0: engine::Tweens::move(go->transform(), {5, 5, 0}, 1e9).setEase(engine::Ease::OutExpo); break;
        case 1: engine::Tweens::scale(go->transform(), {2, 2, 1}, 1e9).setEase(engine::Ease::InOutSine); break;
        default: engine::Tweens::color(*go->addComponent<Swatch>(), {1, 0, 0, 1}, 1e9); break;
        }
    }
    runtime.runFrame(1.0 / 60);  // sets the frame delta the update uses
    auto& tweens = engine::TweenSystem::current();
    for (auto _ : state) tweens.afterUpdate();
    // Counts one item per tween and pass, so the reported rate is in tweens per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
