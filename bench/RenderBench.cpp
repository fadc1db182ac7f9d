// Render cost: one world frame of 300 rotating, partly mirrored and additive sprites through the software
// renderer at 1280×720 (the slowest back end we ship on; GPU renderers only do better).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
void BuildScene(bool rotated) {
    auto* camGo = GameObject::Create("cam");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->orthographicSize = 5;
    const char* sprites[] = {"sprites/sandbox/square.svg", "sprites/sandbox/dot.svg",
                             "sprites/sandbox/glow.svg", "sprites/sandbox/halves.svg"};
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("s" + std::to_string(i));
        // A grid of 20 columns and 15 rows: i = 299 is column 19, row 14, at (8.6, 4.6). With a
        // half-height of 5 every centre is inside a 16:9 view, and rows 0.65 apart overlap because
        // the sprites are 0.8 high.
        go->transform().localPosition = {-8.5f + (i % 20) * 0.9f, -4.5f + (i / 20) * 0.65f, 0};
        // 7 and 360 share no factor, so all 300 angles differ; i = 52 gives 364, which wraps to 4
        // degrees.
        go->transform().localRotation = rotated ? float(i * 7 % 360) : 0.0f;
        go->transform().localScale = {i % 3 == 0 ? -1.0f : 1.0f, 1, 1};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[i % 4];
        sr->size = {0.8f, 0.8f};
        // Five orders against four images put every image in every order, so sorting by order does
        // not group the sprites by image.
        sr->sortingOrder = i % 5;
        // Index 2 is the glow image, so 75 of the 300 sprites blend additively.
        if (i % 4 == 2) sr->blend = BlendMode::ADDITIVE;
    }
}
} // namespace

// Arg: 0 upright, 1 every sprite turned.
static void BM_RenderWorld300SpritesSoftware720p(benchmark::State& state) {
    // The software renderer draws into this surface, so the surface is freed only after the
    // renderer is destroyed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the painter and the engine while the renderer they draw through
        // still exists.
        Engine engine;
        SdlPainter painter(renderer);
        BuildScene(state.range(0) != 0);
        RenderSystem& render = engine.Service<RenderSystem>();
        render.SetPainter(&painter);
        for (int i = 0; i < 3; ++i)
            engine.Render(); // warm the raster cache
        for (auto _ : state) {
            // SDL_RenderClear uses the current draw colour, so it is set each time rather than
            // left to whatever the last frame used.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            engine.Render();
            // SDL may queue draw commands; the flush makes them run inside the iteration that
            // issued them.
            SDL_RenderFlush(renderer);
        }
        state.counters["textures"] = painter.Sprites().TextureCount();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderWorld300SpritesSoftware720p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame through a real window's renderer (accelerated where there is one, e.g. GL under Xvfb).
static void BM_RenderWorld300SpritesWindow720p(benchmark::State& state) {
    SdlWindow window;
    SdlWindow::Options opt;
    opt.hidden = true;
    opt.vsync = false;
    if (!window.Create(opt)) {
        state.SkipWithError("no window (set DISPLAY or SDL_VIDEODRIVER)");
        return;
    }
    // Declared after the window, so it is destroyed before the window and its painter.
    Engine engine;
    BuildScene(true);
    RenderSystem& render = engine.Service<RenderSystem>();
    render.SetPainter(&window.painter());
    for (int i = 0; i < 3; ++i)
        engine.Render();
    for (auto _ : state) {
        window.BeginFrame(Color::Black());
        engine.Render();
        // Presenting is part of the timed frame here, with vsync off so that it does not wait for
        // the display.
        window.Present();
    }
    state.SetLabel(window.isSoftware() ? "software" : "accelerated");
    render.SetPainter(nullptr);
}
BENCHMARK(BM_RenderWorld300SpritesWindow720p)->Unit(benchmark::kMillisecond);
