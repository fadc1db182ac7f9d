// Tween advance and pool spawn/despawn costs, after warm-up.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

// Each iteration costs one Advance over 1000 tweens: 500 float tweens that share one host and 500
// moves with a host each.
static void BM_TweenAdvance1000(benchmark::State& state) {
    Engine engine;
    auto* go = GameObject::Create("host");
    // Durations run from 0.5 to 0.999 seconds, so these loops drift apart instead of all turning
    // on the same frame.
    for (int i = 0; i < 500; ++i)
        Tween::Float(go, 0, 1, 0.5f + 0.001f * i, [](float v) { benchmark::DoNotOptimize(v); })
            .SetLoops(-1, LoopType::YOYO)
            .SetEase(Ease::IN_OUT_QUAD);
    for (int i = 0; i < 500; ++i) {
        auto* t = GameObject::Create("mover");
        Tween::Move(t->transform(), {float(i), 1}, 1.0f)
            .SetLoops(-1, LoopType::RESTART)
            .SetEase(Ease::OUT_BACK);
    }
    TweenSystem& tweens = engine.Service<TweenSystem>();
    // One advance before the timed loop keeps first-step work out of the figures.
    tweens.Advance(Time::deltaTime);
    for (auto _ : state)
        tweens.Advance(Time::deltaTime);
}
BENCHMARK(BM_TweenAdvance1000)->Unit(benchmark::kMicrosecond);

static void BM_PoolSpawnDespawn(benchmark::State& state) {
    Engine engine;
    PoolManager& pools = engine.Service<PoolManager>();
    pools.SetTemplateFactory([](const std::string& path) {
        auto* g = GameObject::Create(path);
        GameObject::Create("child", &g->transform());
        return g;
    });
    Pool& pool = pools.GetOrCreate("fx");
    pool.Register("Effects/hit_spark", 16);
    GameObject* live[16];
    // The 16 spawned objects all go back before the next iteration, so the live count stays within
    // the 16 registered.
    for (auto _ : state) {
        for (auto*& g : live)
            g = pool.Spawn("Effects/hit_spark", {1, 2}, 0);
        for (auto* g : live)
            pool.Despawn(g);
    }
    // One item is a spawn and its despawn, so 1000 iterations report 16000 items.
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMicrosecond);
