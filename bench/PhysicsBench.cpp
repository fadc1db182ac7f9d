// Collision-query cost: 1000 ray casts against 100 box colliders, with the per-query pose check (the
// default) and with poses synced once per batch. Also a batch of hitbox-sized overlap tests.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
constexpr int COLLIDERS = 100;
constexpr int QUERIES = 1000;

// A stage 100 units wide with boxes scattered on it, some turned, some on a second layer.
void BuildStage() {
    for (int i = 0; i < COLLIDERS; ++i) {
        auto* go = GameObject::Create("box" + std::to_string(i));
        // Indices divisible by four go on layer 8, which gives 25 boxes there and 75 on layer 0.
        // The queries pass LayerMask::ALL, so they consider both.
        go->layer = i % 4 == 0 ? 8 : 0;
        // Braced initialisers are evaluated left to right, so the random draws keep their order
        // and one seed gives one layout.
        go->transform().localPosition = {Random::Range(-50.0f, 50.0f), Random::Range(-5.0f, 15.0f), 0};
        go->transform().localRotation = i % 3 == 0 ? Random::Range(0.0f, 90.0f) : 0.0f;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f)};
    }
}

// Shared body of both ray benchmarks. With autoSync off, the loop has to sync the poses itself.
void RunRays(benchmark::State& state, bool autoSync) {
    Engine engine(Engine::Options{.seed = 7});
    BuildStage();
    Physics2D::SetAutoSyncTransforms(autoSync);
    // Syncing before the loop keeps the cost of placing the new boxes out of the first iteration.
    Physics2D::SyncTransforms();
    RaycastHit2D hits[16];
    for (auto _ : state) {
        if (!autoSync) Physics2D::SyncTransforms();
        int found = 0;
        for (int q = 0; q < QUERIES; ++q) {
            // Start points run from -50 to 49.9 in steps of 0.1. Odd q casts to the right, even q
            // to the left, both sloping down.
            float x = -50.0f + 0.1f * float(q);
            Vector2 dir{q % 2 ? 1.0f : -1.0f, -0.2f};
            // This takes 125 of the 1000 rays, all leftward since q is even. Each adds up to 16
            // hits to found, while a single cast adds at most 1.
            if (q % 8 == 0)
                found += Physics2D::RaycastNonAlloc({x, 5}, dir, 30, LayerMask::ALL, hits, 16);
            else
                found += bool(Physics2D::Raycast({x, 5}, dir, 30, LayerMask::ALL));
        }
        // Keeps the compiler from dropping queries whose result is otherwise unused.
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * QUERIES);
}
} // namespace

static void BM_Raycast1000Over100(benchmark::State& state) {
    RunRays(state, true);
}
BENCHMARK(BM_Raycast1000Over100)->Unit(benchmark::kMicrosecond);

static void BM_Raycast1000Over100_SyncOnce(benchmark::State& state) {
    RunRays(state, false);
}
BENCHMARK(BM_Raycast1000Over100_SyncOnce)->Unit(benchmark::kMicrosecond);

static void BM_OverlapBox1000Over100(benchmark::State& state) {
    Engine engine(Engine::Options{.seed = 7});
    BuildStage();
    BoxCollider2D* results[16];
    for (auto _ : state) {
        int found = 0;
        // The angle wraps at 90, so q = 89 tests at 89 degrees and q = 90 at 0 again.
        for (int q = 0; q < QUERIES; ++q)
            found += Physics2D::OverlapBoxNonAlloc({-50.0f + 0.1f * float(q), 3}, {1.5f, 1.0f}, float(q % 90),
                                                   LayerMask::ALL, results, 16);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * QUERIES);
}
BENCHMARK(BM_OverlapBox1000Over100)->Unit(benchmark::kMicrosecond);
