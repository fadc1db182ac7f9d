#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "game/data/CharacterInfoLoader.h"
#include "tests/game/battle/EffectTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Pictures of the effects for a person to judge. Runs only with VAELORIA_SHOTS=<folder> (under a display,
// e.g. xvfb-run); otherwise skipped.
struct EffectShotsTest : ::testing::Test {
    engine::Engine engine;
    EffectWorld world{engine};
    engine::SdlWindow window;
    std::string folder;

    void SetUp() override {
        const char* dir = std::getenv("VAELORIA_SHOTS");
        if (!dir) GTEST_SKIP() << "set VAELORIA_SHOTS to a folder to take the effect pictures";
        folder = dir;
        ASSERT_TRUE(window.Create({.width = 960, .height = 540, .offscreen = true, .vsync = false}));
        engine.Service<engine::RenderSystem>().SetPainter(&window.painter());
        engine::SortingLayers::Reset();
        engine::SortingLayers::Add("Background");
        engine::SortingLayers::Add("CHARACTER");
        engine::SortingLayers::Add("Effect");
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->orthographicSize = 110;
        cam->transform().localPosition = {0, 20, -10};
        auto* sky = engine::GameObject::Create("sky")->AddComponent<engine::SpriteRenderer>();
        sky->sprite = "sprites/bg/sky_dusk.svg";
        sky->size = {400, 225};
        sky->sortingLayerName = "Background";
        sky->transform().localPosition = {0, 20, 0};
    }
    std::shared_ptr<CharacterInfo> Info(const char* asset) {
        auto loaded = LoadCharacterInfo(asset);
        return std::make_shared<CharacterInfo>(loaded ? *loaded : CharacterInfo{});
    }
    void Dress(TestFighter& f) {
        f.sprite->sprite = "sprites/fx/training_dummy.svg";
        f.sprite->size = {56, 84};
    }
    void Shoot(const std::string& name) {
        window.BeginFrame({0, 0, 0, 1});
        engine.Render();
        EXPECT_TRUE(window.SaveScreenshot(folder + "/" + name + ".png"));
    }
};

TEST_F(EffectShotsTest, ChargingAura) {
    TestFighter f({0, 0, 0}, true, Info("kael"));
    Dress(f);
    TestFighter g({110, 0, 0}, false, Info("dorn"));
    Dress(g);
    f.fx->ShowPreAura();
    f.fx->ShowAura(true, true, false);
    g.fx->ShowPowerUp(true);
    engine.StepFrames(14);
    Shoot("charging_aura");
}

TEST_F(EffectShotsTest, DashStreak) {
    TestFighter f({-60, 0, 0}, true, Info("nyx"));
    Dress(f);
    auto* ghost = f.body->gameObject().AddComponent<GhostEffect>();
    ghost->spriteRenderer = f.sprite;
    engine.Step();
    ghost->RunGhostFx();
    f.fx->ShowDashFx();
    for (int i = 0; i < 12; ++i) {
        f.root->transform().localPosition.x += 9;
        engine.Step();
    }
    f.fx->SpawnJumpFX();
    engine.StepFrames(2);
    Shoot("dash_streak");
}

TEST_F(EffectShotsTest, BlockSpark) {
    TestFighter attacker({-40, 0, 0}, true, Info("kael"));
    Dress(attacker);
    TestFighter defender({30, 0, 0}, false, Info("mira"));
    Dress(defender);
    attacker.fx->SpawnBlockFX(defender.fx->CalculatorSpawnPosition({18, 4, 0}));
    attacker.fx->SpawnPrefabAt("Effects/hit_ki", {-80, 60, 0});
    defender.fx->SpawnPrefabAt("Effects/hit_heavy", {80, 60, 0});
    defender.fx->SpawnGroundSmashFX();
    engine.StepFrames(5);
    Shoot("block_spark");
}

} // namespace
