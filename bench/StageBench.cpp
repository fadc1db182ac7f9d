// Stage cost: one frame of each shipped stage (every layer, mover and the camera) at 1280×720 through the
// software renderer, and the same stage stepped headless (movers and camera only, no drawing).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "engine/setup/EngineComponents.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/battle/CameraRig.h"
#include "game/fighter/MapInfo.h"

using namespace vaeloria;

namespace {
// The benchmark argument is an index into this table. The three DenseRange(0, 5) registrations
// must change with its length, and reordering it changes which stage a number means.
const char* const STAGES[] = {"stage_meadow",  "stage_rooftop", "stage_orbital",
                              "stage_volcano", "stage_canyon",  "stage_temple"};

// Builds the stage with two plain fighters at its spawn points and the camera framing them.
bool BuildStage(const char* stage) {
    // Component types and sorting layers are registered before the template is instantiated, so
    // they are there for the stage's objects to use.
    engine::RegisterEngineComponents();
    RegisterBattleStageComponents();
    // The function runs many times in one process, so the layers start from an empty list each
    // time.
    engine::SortingLayers::Reset();
    RegisterStageSortingLayers();
    engine::GameObject* root = engine::Templates::Instantiate(std::string("Map/") + stage);
    // Returns before any fighter or camera exists. Past this point the root must carry a MapInfo
    // with both spawn points set.
    if (!root) return false;
    auto* map = root->GetComponent<MapInfo>();
    auto* p1 = engine::GameObject::Create("p1");
    auto* p2 = engine::GameObject::Create("p2");
    // The fighters have no parent, so a world position can be assigned as the local one.
    p1->transform().localPosition = map->p1SpawmPoint->position();
    p2->transform().localPosition = map->p2SpawmPoint->position();
    engine::GameObject* rig = CameraRig::Create();
    CameraRig::AddCameraControl(*rig, map->cameraType)->SetCameraTarget(&p1->transform(), &p2->transform());
    return true;
}
} // namespace

static void BM_StageFrameSoftware720p(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::Engine engine;
        engine::SdlPainter painter(renderer);
        // SkipWithError does not leave the function: the timed loop then runs no iterations, but
        // the code around it still executes.
        if (!BuildStage(STAGES[state.range(0)])) state.SkipWithError("stage did not build");
        engine.Service<engine::RenderSystem>().SetPainter(&painter);
        for (int i = 0; i < 60; ++i) { // warm the raster cache and let the camera settle
            engine.Step();
            engine.Render();
        }
        for (auto _ : state) {
            // The step is timed along with the drawing. The headless benchmark below gives the
            // step alone, so the difference between the two is roughly the drawing.
            engine.Step();
            SDL_RenderClear(renderer);
            engine.Render();
            // Forces queued SDL commands to run now, so each iteration pays for its own drawing.
            SDL_RenderFlush(renderer);
        }
        state.SetLabel(STAGES[state.range(0)]);
        // The painter is declared after the engine and so destroyed first; detaching it leaves the
        // render system no pointer to a dead object.
        engine.Service<engine::RenderSystem>().SetPainter(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// DenseRange includes both ends, so this makes six runs, one for each stage in the table.
BENCHMARK(BM_StageFrameSoftware720p)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

static void BM_StageStepHeadless(benchmark::State& state) {
    engine::Engine engine;
    // No painter is set and Render is not called, so only the simulation is measured.
    if (!BuildStage(STAGES[state.range(0)])) state.SkipWithError("stage did not build");
    for (auto _ : state)
        engine.Step();
    state.SetLabel(STAGES[state.range(0)]);
}
BENCHMARK(BM_StageStepHeadless)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The same frame through a real window's renderer (accelerated where there is one, e.g. GL under Xvfb).
static void BM_StageFrameWindow720p(benchmark::State& state) {
    engine::SdlWindow window;
    engine::SdlWindow::Options opt;
    opt.hidden = true;
    opt.vsync = false;
    // Unlike a failed stage build this has to return, because the code below needs the window's
    // painter.
    if (!window.Create(opt)) {
        state.SkipWithError("no window (set DISPLAY or SDL_VIDEODRIVER)");
        return;
    }
    engine::Engine engine;
    if (!BuildStage(STAGES[state.range(0)])) state.SkipWithError("stage did not build");
    engine.Service<engine::RenderSystem>().SetPainter(&window.painter());
    // The warm-up goes through the same four calls as the timed loop, so first-use costs of
    // clearing and presenting are also paid here.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        window.Present();
    }
    for (auto _ : state) {
        engine.Step();
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        window.Present();
    }
    // The renderer kind goes into the label because software and accelerated times for one stage
    // are not comparable.
    state.SetLabel(std::string(STAGES[state.range(0)]) +
                   (window.isSoftware() ? " software" : " accelerated"));
    engine.Service<engine::RenderSystem>().SetPainter(nullptr);
}
BENCHMARK(BM_StageFrameWindow720p)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
