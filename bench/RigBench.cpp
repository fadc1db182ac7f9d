// One fighter rig (16 SVG parts, rotated and scaled by its bones) playing a clip, drawn through the software
// renderer at 1280×720. The screen is not cleared per iteration, so the figure is the fighter's own cost.
// The software path is fill-bound (cost follows the fighter's pixel area), so it runs at two camera sizes:
// 5 (10 world units of screen height, the fighter about 150 px tall) and 10 (about 75 px tall).
// Target: under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "game/fighter/look/FighterLook.h"

using namespace engine;

namespace {
// Takes the hit index events the fighter would, so the benchmark measures frames rather than warnings.
struct HitIndexSink : Component {
    HitIndexSink() {
        for (const std::string& name : vaeloria::FighterClipEvents())
            RegisterMessage(name, [](const MessageArg&) {});
    }
};
// The camera and one fighter playing its strong attack; null look when the fighter does not build.
vaeloria::FighterLook BuildBenchScene(float orthographicSize) {
    SortingLayers::Add("CHARACTER");
    auto* camGo = GameObject::Create("cam");
    camGo->tag = "MainCamera";
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->clearWithBackground = false;
    camGo->transform().localPosition = {0, 1, -10};
    GameObject* fighter = GameObject::Create("fighter");
    vaeloria::FighterLook look = vaeloria::BuildFighterLook(fighter, "kael_ascended");
    if (look.ok()) {
        fighter->AddComponent<HitIndexSink>();
        look.animator->Play("Atk_Super");
    }
    return look;
}
} // namespace

// Args: (0 render only with the pose held | 1 advance the animator a frame, then render; orthographic size).
static void BM_RigFighterFrameSoftware720p(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine engine;
        SdlPainter painter(renderer);
        vaeloria::FighterLook look = BuildBenchScene(float(state.range(1)));
        if (!look.ok()) {
            state.SkipWithError("the fighter look did not build");
        } else {
            RenderSystem& render = engine.Service<RenderSystem>();
            render.SetPainter(&painter);
            bool animate = state.range(0) != 0;
            for (int i = 0; i < 60; ++i) { // warm the raster cache over the clip's poses
                engine.Step();
                engine.Render();
            }
            for (auto _ : state) {
                if (animate) {
                    if (look.animator->IsFinished()) look.animator->Play("Atk_Super");
                    engine.Step();
                }
                engine.Render();
                SDL_RenderFlush(renderer);
            }
            state.counters["parts"] = double(look.rig->partRenderers().size());
            state.counters["textures"] = painter.Sprites().TextureCount();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RigFighterFrameSoftware720p)
    ->Args({0, 5})
    ->Args({1, 5})
    ->Args({1, 10})
    ->Unit(benchmark::kMicrosecond);

// The same fighter through a real (hidden) window, as the game draws it: accelerated where the machine has
// it (under Xvfb, Mesa's GL). Only the fighter's draw calls are timed; clearing and presenting are not.
static void BM_RigFighterFrameWindow720p(benchmark::State& state) {
    SdlWindow window;
    SdlWindow::Options opt;
    opt.hidden = true;
    opt.vsync = false;
    if (!window.Create(opt)) {
        state.SkipWithError("no window (set DISPLAY or SDL_VIDEODRIVER)");
        return;
    }
    Engine engine;
    vaeloria::FighterLook look = BuildBenchScene(5);
    if (!look.ok()) {
        state.SkipWithError("the fighter look did not build");
        return;
    }
    RenderSystem& render = engine.Service<RenderSystem>();
    render.SetPainter(&window.painter());
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        engine.Render();
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (look.animator->IsFinished()) look.animator->Play("Atk_Super");
        engine.Step();
        window.BeginFrame(Color::Black());
        state.ResumeTiming();
        engine.Render();
        SDL_RenderFlush(window.renderer());
        state.PauseTiming();
        window.Present();
        state.ResumeTiming();
    }
    state.SetLabel(window.isSoftware() ? "software" : "accelerated");
    render.SetPainter(nullptr);
}
BENCHMARK(BM_RigFighterFrameWindow720p)->Unit(benchmark::kMicrosecond);
