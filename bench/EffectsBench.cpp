// Fighter effects in a busy battle: two charging fighters with auras and ground rings, after-image trails,
// held power-up auras and a stream of sparks, dust and streaks from the pool. One frame = step + render into
// the off-screen SDL painter (software) when a video driver is there, else the recording painter. The frame
// budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "game/data/CharacterInfoLoader.h"
#include "tests/game/battle/EffectTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Loads the character data for one asset name. If the load yields nothing, a default CharacterInfo
// is used instead, so the returned pointer is never null. Each call makes its own object, so the
// two fighters share none.
std::shared_ptr<CharacterInfo> Info(const char* asset) {
    auto loaded = LoadCharacterInfo(asset);
    return std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
}
} // namespace

static void BM_BusyBattleEffectsFrame(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the engine, declared first, outlives the world and
    // both fighters.
    engine::Engine engine;
    EffectWorld world{engine};
    engine::SdlWindow window;
    engine::RecordingPainter recorder;
    const bool real = window.Create({.width = 1280, .height = 720, .offscreen = true, .vsync = false});
    engine.Service<engine::RenderSystem>().SetPainter(real ? static_cast<engine::Painter*>(&window.painter())
                                                           : &recorder);
    engine::SortingLayers::Reset();
    for (const char* l : {"Background", "CHARACTER", "Effect"})
        engine::SortingLayers::Add(l);
    auto* cam = engine::GameObject::Create("Main Camera");
    // An orthographic size of 110 shows 220 world units of height, about 391 of width at 1280×720.
    // Centred on y 20 that covers y from -90 to 130, so the fighters at ±60 and the sparks at up
    // to ±80 start in view.
    cam->AddComponent<engine::Camera>()->orthographicSize = 110;
    cam->transform().localPosition = {0, 20, -10};

    TestFighter a({-60, 0, 0}, true, Info("kael"));
    TestFighter b({60, 0, 0}, false, Info("grax"));
    TestFighter* fighters[2] = {&a, &b};
    GhostEffect* ghosts[2];
    for (int k = 0; k < 2; ++k) {
        fighters[k]->sprite->sprite = "sprites/fx/training_dummy.svg";
        fighters[k]->sprite->size = {56, 84};
        ghosts[k] = fighters[k]->body->gameObject().AddComponent<GhostEffect>();
        ghosts[k]->spriteRenderer = fighters[k]->sprite;
    }
    engine.Step();
    a.fx->ShowAura(true, true, false);
    b.fx->ShowAura(true, true, true);
    a.fx->ShowPowerUp(true);
    b.fx->ActiveSuperAuraFX();
    for (GhostEffect* g : ghosts)
        g->RunGhostFx();
    // Seeding after the setup starts the frames from the same random state, whatever the setup
    // drew.
    engine::Random::InitState(7);

    auto frame = [&] {
        for (TestFighter* f : fighters) {
            f->root->transform().localPosition.x += engine::Random::Range(-2.0f, 2.0f);
            // Each fighter makes one effect call per frame, so the 120 warm-up frames make 240
            // calls.
            switch (engine::Random::Range(0, 6)) {
            case 0:
                f->fx->SpawnPrefabAt("Effects/hit_spark", {engine::Random::Range(-80.0f, 80.0f), 20, 0});
                break;
            case 1:
                f->fx->SpawnPrefabAt("Effects/hit_ki", {engine::Random::Range(-80.0f, 80.0f), 30, 0});
                break;
            case 2:
                f->fx->ShowDashFx();
                break;
            case 3:
                f->fx->SpawnMoveFX(false);
                break;
            case 4:
                f->fx->SpawnBlockFX({0, 10, 0});
                break;
            default:
                f->fx->SpawnSmokeFX();
                break;
            }
        }
        engine.Step();
        // Only the painter in use is cleared. The recorder has to be emptied each frame, or its
        // record would grow with the iteration count.
        if (real)
            window.BeginFrame({0, 0, 0, 1});
        else
            recorder.Clear();
        engine.Render();
    };
    for (int i = 0; i < 120; ++i)
        frame(); // warm the pools and the sprite cache
    for (auto _ : state)
        frame();
    // Tells the two kinds of result apart: 1 means pixels were drawn, 0 that calls were only
    // recorded, so the times do not compare.
    state.counters["sdl_painter"] = real ? 1 : 0;
}
// Each repetition calls the function again, so the scene and the warm-up are rebuilt outside the
// timed loop.
BENCHMARK(BM_BusyBattleEffectsFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
