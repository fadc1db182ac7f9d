// The framing figures of the standard twenty autopilot-versus-bot battles (fixed seeds, so exact) on each
// screen shape we ship for: the share of fight frames with a body more than 10 % under a HUD panel or a
// touch button (hud_share), with the bodies overlapping by more than 30 % of the narrower one's width
// (overlap_share, teleport arrivals excepted), and the smaller body's height at the fight start as a share
// of the screen height (start_height). One iteration each: the figures, not the time, are the point.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/sim/FramingProbe.h"

using namespace vaeloria;

static void BM_Framing(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::WARNING);
    const engine::Vector2 px{float(state.range(0)), 720};
    FramingFigures f;
    for (auto _ : state)
        f = FramingProbe::MeasureBattles(20, px, 1);
    state.counters["hud_share"] = f.hudShare();
    state.counters["overlap_share"] = f.overlapShare();
    state.counters["start_height"] = f.startBodyHeight;
    state.counters["frames"] = double(f.frames);
    state.SetLabel(state.range(0) == 960    ? "4:3"
                   : state.range(0) == 1280 ? "16:9"
                   : state.range(0) == 1560 ? "19.5:9"
                   : state.range(0) == 1600 ? "20:9"
                                            : "21:9");
}
BENCHMARK(BM_Framing)
    ->Arg(960)
    ->Arg(1280)
    ->Arg(1560)
    ->Arg(1600)
    ->Arg(1680)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
