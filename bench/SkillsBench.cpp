// Skills in play: a beam struggle between two fighters (both pushing) with a stream of ki blasts from both
// sides and a big ball now and then, all from the pool. One iteration = one fixed step of the whole engine,
// no rendering, so the figure is the skills' share of the frame (the battle's AI-vs-AI run adds them on top).
#include <benchmark/benchmark.h>

#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiBlastBig.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

static void BM_SkillsStruggleAndBlastsStep(benchmark::State& state) {
    engine::Engine engine;
    SkillWorld world{engine};
    SkillFighter a{"A", {-150, 0, 0}, true, 8, "kael", 10};
    SkillFighter b{"B", {150, 0, 0}, false, 9, "dorn", 10};
    Link(a, b);
    engine.StepFrames(20);
    KiBeam* x = nullptr;
    KiBeam* y = nullptr;
    int64_t frame = 0;
    auto refire = [&] {
        if (x) x->GetDestroy();
        if (y) y->GetDestroy();
        x = a.Fire<KiBeam>("Skills/ki_beam", {-118, 4, 0}, {1, 0, 0});
        y = b.Fire<KiBeam>("Skills/ki_beam", {118, 4, 0}, {-1, 0, 0});
    };
    refire();
    for (auto _ : state) {
        ++frame;
        if (frame % 12 == 0) {
            SpawnSkillData up(float(frame % 10) - 5, true);
            a.Fire<KiBlast>("Skills/ki_blast", {-112, 60, 0}, {1, 0, 0}, &up);
            b.Fire<KiBlast>("Skills/ki_blast", {112, 60, 0}, {-1, 0, 0}, &up);
        }
        if (frame % 90 == 0) b.Fire<KiBlastBig>("Skills/special_dorn", {110, 90, 0}, {-1, 0, 0});
        if (x->canHitOp && frame % 11 == 0) x->OwnerPushSpeed(20);
        if (y->canHitOp && frame % 13 == 0) y->OwnerPushSpeed(20);
        if (x->endSkill || y->endSkill || !world.Spawned(x) || !world.Spawned(y)) refire();
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkillsStruggleAndBlastsStep)->Unit(benchmark::kMicrosecond);
