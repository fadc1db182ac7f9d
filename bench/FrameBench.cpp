// Engine frame cost: a headless frame with 500 active objects, each running an Update, a routine and a tween.
// Reported as the median of repeated runs.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform().localRotation = angle;
    }
};

Routine Bob(Transform* t) {
    for (;;) {
        t->localPosition.y += 0.01f;
        co_await WaitFrames(1);
    }
}
} // namespace

static void BM_EngineFrame500(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("obj" + std::to_string(i));
        auto* s = go->AddComponent<Spinner>();
        s->StartCoroutine(Bob(&go->transform()));
        Tween::Scale(go->transform(), {1.2f, 1.2f, 1}, 0.8f)
            .SetEase(Ease::IN_OUT_QUAD)
            .SetLoops(-1, LoopType::YOYO);
    }
    engine.StepFrames(10);
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_EngineFrame500)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
