// Whole battle frames: the shipped stage, two fighters with the real controllers and bot, the HUD and the
// touch controls, entered as a versus battle and past the opening.
//  - BM_BattleFrameWindow720p: one frame (simulation step + world and HUD drawn + present) through a real
//    window at 1280x720 (run under Xvfb where there is no display), a charging aura and an after-image trail
//    on screen.
//  - BM_BattleFrameBusyWindow720p: the same with everything at once: both fighters charging with power-up
//    auras and after-image trails, dash streaks, block sparks and hit sparks every few frames. Budget: a 60
//    Hz frame, 16.7 ms at the 99th percentile; the run is marked as an error when it goes over.
//  - BM_BattleFrameHeadless: the simulation step alone, no window.
// Windowed runs also report the renderer's work per frame: draw calls, texture switches, overdraw (pixels
// filled over the screen's) and texture uploads.
// Each iteration's time is recorded; median_ms and p99_ms are reported as counters (the iteration count is
// fixed so the battle is built once per run). The player is driven by scripted input (walk in, blows, back
// off, fly) and the bot plays the NPC.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlWindow.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/InputManager.h"
#include "game/fx/GhostEffect.h"
#include "game/sim/StagedBattle.h"

using namespace engine;
using namespace vaeloria;

namespace {
constexpr int FRAMES = 600; // ten seconds of battle per run
constexpr double BUDGET_MS = 1000.0 / 60.0;

enum class Load { SOME, BUSY };

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

struct Battle {
    Engine engine;
    std::unique_ptr<SdlWindow> window;
    std::string errorText; // outlives the benchmark's use of it
    std::unique_ptr<StagedBattle> battle;
    std::vector<double> times;
    int frame = 0;

    // False (with the reason in `error`) when the window or the battle cannot be made.
    bool Make(bool withWindow, const char*& error) {
        if (withWindow) {
            window = std::make_unique<SdlWindow>();
            SdlWindow::Options opt;
            opt.width = 1280;
            opt.height = 720;
            opt.hidden = true;
            opt.vsync = false;
            if (!window->Create(opt)) {
                error = "no window (set DISPLAY or run under xvfb-run)";
                return false;
            }
        }
        battle = std::make_unique<StagedBattle>(engine, StagedBattle::Options{});
        if (withWindow) {
            battle->AttachWindow(*window);
            for (Camera* c : Camera::All())
                c->SetPixelSize({1280, 720});
        }
        if (!battle->ReachFight()) {
            error = "the battle did not reach the fight";
            return false;
        }
        times.reserve(FRAMES);
        return true;
    }

    BaseCharacter* P() const { return battle->player(); }
    BaseCharacter* N() const { return battle->npc(); }

    void StartEffects(Load load) {
        P()->effectSpam->ShowAura(true, true, false);
        N()->ghostEffect->RunGhostFx();
        if (load == Load::BUSY) {
            N()->effectSpam->ShowAura(true, true, false);
            P()->effectSpam->ShowPowerUp(true);
            N()->effectSpam->ShowPowerUp(true);
            P()->ghostEffect->RunGhostFx();
        }
    }

    // The player's thumbs, a four-second loop: walk in, a flurry of blows, back off, fly up and drop.
    void Play() {
        InputSystem& in = engine.Service<InputSystem>();
        const int t = frame % 240;
        const float towards = N()->transform().position().x > P()->transform().position().x ? 1.0f : -1.0f;
        in.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, t < 60                ? towards
                                                          : t >= 120 && t < 170 ? -towards
                                                                                : 0);
        in.SetScriptedAxis(InputManager::AXIS_VERTICAL, t >= 170 && t < 200 ? 1.0f : 0.0f);
        in.SetScriptedButton(InputManager::BTN_ATK, t >= 60 && t < 120 && t % 8 == 0);
    }

    // Per frame, outside the timed part: the player's input, nobody wins, and the busy load keeps its
    // sparks coming.
    void Keep(Load load) {
        ++frame;
        Play();
        for (BaseCharacter* f : {P(), N()}) {
            if (f->HP() < f->maxHP.Get() / 2) f->SetHP(f->maxHP.Get());
            if (f->ghostEffect && !f->ghostEffect->isActive && (f == N() || load == Load::BUSY))
                f->ghostEffect->RunGhostFx();
        }
        if (load != Load::BUSY) return;
        for (BaseCharacter* f : {P(), N()}) {
            FighterEffectSpam& fx = *f->effectSpam;
            if (frame % 6 == 0) fx.ShowDashFx();
            if (frame % 10 == 0) fx.SpawnBlockFX(fx.CalculatorSpawnPosition({20, 60, 0}));
            if (frame % 8 == 0)
                fx.SpawnPrefabAt("Effects/hit_spark", fx.CalculatorSpawnPosition({30, 70, 0}));
            if (frame % 15 == 0)
                fx.SpawnPrefabAt("Effects/hit_heavy", fx.CalculatorSpawnPosition({25, 50, 0}));
            if (frame % 20 == 0) fx.SpawnJumpFX();
        }
    }

    void Frame() {
        engine.Step();
        if (window) {
            window->BeginFrame(Color::Black());
            engine.Render();
            window->Present();
        }
    }

    void Report(benchmark::State& state, bool checkBudget) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) return;
        const double median = sorted[sorted.size() / 2];
        const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = sorted.back();
        if (window) state.SetLabel(window->isSoftware() ? "software" : "accelerated");
        if (checkBudget && p99 > BUDGET_MS) {
            // An error hides the counters: the message carries them.
            std::string why = "over the 16.7 ms frame budget at the 99th percentile:";
            for (const auto& [name, c] : state.counters)
                why += " " + name + "=" + std::to_string(double(c.value));
            errorText = why;
            state.SkipWithError(errorText.c_str());
        }
    }
};

void Run(benchmark::State& state, bool withWindow, Load load) {
    Battle b;
    const char* error = nullptr;
    if (!b.Make(withWindow, error)) {
        state.SkipWithError(error);
        return;
    }
    b.StartEffects(load);
    for (int i = 0; i < 60; ++i) { // warm the pools, the caches and the raster cache
        b.Keep(load);
        b.Frame();
    }
    const SdlPainter::Stats before = withWindow ? b.window->painter().stats() : SdlPainter::Stats{};
    const double cpuBefore = ProcessCpuMs();
    int frames = 0;
    for (auto _ : state) {
        ++frames;
        state.PauseTiming();
        b.Keep(load);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        b.Frame();
        b.times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (withWindow && frames > 0) {
        // What the renderer was asked per frame: the figures to bring down before the time.
        const SdlPainter::Stats after = b.window->painter().stats();
        const double n = frames, screen = 1280.0 * 720.0;
        state.counters["draws/frame"] = double(after.drawCalls - before.drawCalls) / n;
        state.counters["tex_switches/frame"] = double(after.textureSwitches - before.textureSwitches) / n;
        state.counters["overdraw"] = (after.pixelsFilled - before.pixelsFilled) / n / screen;
        state.counters["uploads/frame"] = double(after.uploads - before.uploads) / n;
        // Every thread's time, the software rasteriser's included: steadier than the wall clock on a busy
        // machine, and what a phone would spend in battery.
        state.counters["cpu_ms/frame"] = (ProcessCpuMs() - cpuBefore) / n;
    }
    b.Report(state, load == Load::BUSY);
    if (withWindow) b.engine.Service<RenderSystem>().SetPainter(nullptr);
}
} // namespace

static void BM_BattleFrameWindow720p(benchmark::State& state) {
    Run(state, true, Load::SOME);
}
BENCHMARK(BM_BattleFrameWindow720p)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

static void BM_BattleFrameBusyWindow720p(benchmark::State& state) {
    Run(state, true, Load::BUSY);
}
BENCHMARK(BM_BattleFrameBusyWindow720p)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

static void BM_BattleFrameHeadless(benchmark::State& state) {
    Run(state, false, Load::SOME);
}
BENCHMARK(BM_BattleFrameHeadless)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
