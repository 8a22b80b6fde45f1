// Pointer picking (all colliders at a point) among many static boxes, next to the same query
// on a bare Box2D world, and the per-frame cost of keeping them in step when one moves.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

namespace {

// Boxes of sprite size scattered over a 1920x1080 picture (19.2 x 10.8 world units).
struct Scatter {
    explicit Scatter(int count) {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f), size(0.2f, 1.0f);
        for (int i = 0; i < count; ++i) boxes.push_back({x(rng), y(rng), size(rng), size(rng)});
        for (int i = 0; i < 1024; ++i) picks.push_back({x(rng), y(rng)});
    }
    struct Box {
        float x, y, w, h;
    };
    std::vector<Box> boxes;
    std::vector<b2Vec2> picks;
};

void BM_PickAmongStaticBoxes(benchmark::State& state) {
    Scatter scatter(static_cast<int>(state.range(0)));
    engine::Runtime runtime;
    for (const auto& b : scatter.boxes) {
        auto* go = engine::GameObject::create("Box");
        go->transform().setPosition({b.x, b.y, 0});
        go->addComponent<engine::BoxCollider2D>()->setSize({b.w, b.h});
    }
    auto& world = engine::PhysicsWorld::current();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const b2Vec2& p = scatter.picks[i++ & 1023];
        auto hits = world.overlapPointAll({p.x, p.y});
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/pick"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickAmongStaticBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// The same query written directly against Box2D: the limit we measure ourselves by.
void BM_BareBox2DPick(benchmark::State& state) {
    Scatter scatter(static_cast<int>(state.range(0)));
    b2World world({0, -9.81f});
    for (const auto& b : scatter.boxes) {
        b2BodyDef def;
        def.position = {b.x, b.y};
        b2PolygonShape shape;
        shape.SetAsBox(b.w / 2, b.h / 2);
        world.CreateBody(&def)->CreateFixture(&shape, 0);
    }
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point)) found.push_back(f);
            return true;
        }
    } query;
    size_t i = 0;
    for (auto _ : state) {
        query.point = scatter.picks[i++ & 1023];
        query.found.clear();
        world.QueryAABB(&query, b2AABB{query.point, query.point});
        benchmark::DoNotOptimize(query.found.data());
    }
}
BENCHMARK(BM_BareBox2DPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// A frame in which one of the boxes is dragged: the synchronisation looks at every collider's
// transform stamp but reshapes only the one that moved.
void BM_PickWhileOneBoxMoves(benchmark::State& state) {
    Scatter scatter(static_cast<int>(state.range(0)));
    engine::Runtime runtime;
    engine::GameObject* dragged = nullptr;
    for (const auto& b : scatter.boxes) {
        auto* go = engine::GameObject::create("Box");
        go->transform().setPosition({b.x, b.y, 0});
        go->addComponent<engine::BoxCollider2D>()->setSize({b.w, b.h});
        dragged = go;
    }
    auto& world = engine::PhysicsWorld::current();
    size_t i = 0;
    for (auto _ : state) {
        const b2Vec2& p = scatter.picks[i++ & 1023];
        dragged->transform().setPosition({p.x, p.y, 0});
        auto hits = world.overlapPointAll({p.x, p.y});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PickWhileOneBoxMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
