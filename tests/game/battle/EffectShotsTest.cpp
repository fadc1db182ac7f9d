/*
 * Plays staged battles up to a chosen effect and saves a picture of it. Each test first calls
 * Stage, directly or through Dash, which opens the window, builds the battle and runs it into the
 * fight; the test then drives the fighters by scripted buttons or forced states. Shoot renders one
 * more picture of the current state. The checks only make sure that the effect is there to be
 * seen; its looks are left to the viewer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/InputManager.h"
#include "game/fx/GhostEffect.h"
#include "game/sim/StagedBattle.h"

using namespace vaeloria;

namespace {

// Pictures of the fighters' effects in a real battle (stage, both fighters, HUD and touch controls) at
// 1280x720, for a person to judge. Runs only with VAELORIA_SHOTS=<folder> under a display (xvfb-run);
// otherwise skipped.
struct EffectShotsTest : ::testing::Test {
    // Members are destroyed in reverse order, so the battle goes before the window attached to it
    // and the engine it runs on.
    engine::Engine engine;
    engine::SdlWindow window;
    std::unique_ptr<StagedBattle> battle;
    std::string folder;

    // GTEST_SKIP and ASSERT leave only this function, not the test that called it. Callers must
    // check HasFatalFailure() and IsSkipped() before they use battle, which may still be null.
    void Stage(int player, int npc, int map) {
        const char* dir = std::getenv("VAELORIA_SHOTS");
        if (!dir) GTEST_SKIP() << "set VAELORIA_SHOTS to a folder to take the effect pictures";
        folder = dir;
        ASSERT_TRUE(window.Create({.width = 1280, .height = 720, .offscreen = true, .vsync = false}));
        battle = std::make_unique<StagedBattle>(
            engine, StagedBattle::Options{player, npc, map, std::string(VAELORIA_SOURCE_DIR) + "/assets"});
        ASSERT_TRUE(battle->ok());
        battle->AttachWindow(window);
        // Comes after the battle is built, since it can reach only cameras that exist by then.
        for (engine::Camera* c : engine::Camera::All())
            c->SetPixelSize(window.size());
        ASSERT_TRUE(battle->ReachFight());
        engine.StepFrames(60); // past the opening banner
    }
    void Hold(const char* button, bool down) {
        engine.Service<engine::InputSystem>().SetScriptedButton(button, down);
    }
    // Counts in the effect pool by prefab name, so it does not tell which fighter spawned the
    // effect.
    int Spawned(const std::string& prefab) {
        return engine.Service<engine::PoolManager>()
            .GetOrCreate(FighterEffectSpam::POOL_NAME)
            .CountSpawned(prefab);
    }
    // Mid-dash, once the fighter has covered some ground.
    void Dash(int map, const char* name) {
        Stage(18000000, 12000000, map);
        if (HasFatalFailure() || IsSkipped()) return;
        BaseCharacter* p = battle->player();
        const float startX = p->transform().position().x;
        p->SetKI(60);
        p->ChangeState(StateID::DASH_STATE, nullptr);
        ASSERT_EQ(p->currentStateID(), StateID::DASH_STATE);
        // Stops at 160 units to the right of the start or after 60 frames. The difference is
        // signed, so a dash to the left would run the full 60.
        for (int i = 0; i < 60 && p->transform().position().x - startX < 160; ++i)
            engine.Step();
        // A failed expectation does not stop the test, so the picture is still saved and can show
        // what went wrong.
        EXPECT_GE(p->ghostEffect->ghostList.size(), 3u);
        Shoot(name);
    }
    void Shoot(const std::string& name) {
        // The screenshot is taken between rendering and Present, as the back buffer need not keep
        // its content once presented.
        window.BeginFrame({0, 0, 0, 1});
        engine.Render();
        EXPECT_TRUE(window.SaveScreenshot(folder + "/" + name + ".png"));
        window.Present();
    }
};

TEST_F(EffectShotsTest, ChargingAura) {
    Stage(11000000, 15000000, 1);
    if (HasFatalFailure() || IsSkipped()) return;
    BaseCharacter* p = battle->player();
    Hold(InputManager::BTN_CHARGE, true);
    // The state is awaited because the button acts through the player's input; the button stays
    // held so that the aura can build up for 40 more frames.
    for (int i = 0; i < 120 && p->currentStateID() != StateID::CHARGE_KI_STATE; ++i)
        engine.Step();
    ASSERT_EQ(p->currentStateID(), StateID::CHARGE_KI_STATE);
    engine.StepFrames(40);
    EXPECT_GT(Spawned(p->fighterData->effectData.auraPrefab.prefab), 0);
    Shoot("charging_aura");
}

TEST_F(EffectShotsTest, DashStreak) {
    Dash(2, "dash_streak");
}
// Additive after-images wash out first over a bright sky.
TEST_F(EffectShotsTest, DashStreakOnABrightStage) {
    Dash(1, "dash_streak_day");
}

TEST_F(EffectShotsTest, BlockSpark) {
    Stage(11000000, 17000000, 4);
    if (HasFatalFailure() || IsSkipped()) return;
    BaseCharacter* p = battle->player();
    BaseCharacter* n = battle->npc();
    // Close in: the NPC blocks, the player swings.
    engine::Vector3 at = p->transform().position();
    n->transform().SetPosition({at.x + 150, at.y, at.z});
    engine.StepFrames(2);
    // Either fighter's spark prefab is accepted below.
    const std::string spark = n->fighterData->effectData.blockFxPrefab.prefab;
    bool seen = false;
    for (int i = 0; i < 240 && !seen; ++i) {
        if (n->currentStateID() != StateID::BLOCK_STATE) n->ChangeState(StateID::BLOCK_STATE, nullptr);
        // Down for one frame in eight, so each swing comes from a fresh press: 240 frames give up
        // to 30 presses.
        Hold(InputManager::BTN_ATK, i % 8 == 0);
        engine.Step();
        seen = Spawned(p->fighterData->effectData.blockFxPrefab.prefab) > 0 || Spawned(spark) > 0;
    }
    // The loop may end on a frame with the button down, which would carry on into the picture.
    Hold(InputManager::BTN_ATK, false);
    EXPECT_TRUE(seen) << "no block spark";
    for (int i = 0; i < 3; ++i) { // the burst at its widest, the defender still behind its guard
        if (n->currentStateID() != StateID::BLOCK_STATE) n->ChangeState(StateID::BLOCK_STATE, nullptr);
        engine.Step();
    }
    Shoot("block_spark");
}

} // namespace
