// Frames of the locomotion states in a real battle, for the eye: VAELORIA_SHOT_DIR=/some/dir, under a
// display. The player walks, dashes, blocks and charges with scripted controls; then the NPC is struck down
// in the air.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/render/SdlWindow.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/PlayerControl.h"
#include "game/sim/StagedBattle.h"

using namespace vaeloria;

// All the pictures come from one running battle, so each pose starts where the last one ended.
// Controls are set back by hand between poses, or they would carry over into the next one.
TEST(LocomotionShotsTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "only drawn when asked for";
    engine::Engine engine;
    StagedBattle::Options options;
    options.npc = 12000000;
    options.assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets";
    StagedBattle battle(engine, options);
    ASSERT_TRUE(battle.ok());

    engine::SdlWindow window;
    engine::SdlWindow::Options opt;
    opt.width = 1280;
    opt.height = 720;
    opt.offscreen = true;
    opt.hidden = true;
    if (!window.Create(opt)) GTEST_SKIP() << "no renderer";
    battle.AttachWindow(window);
    // Draws without stepping the engine, so the picture shows the last simulated frame. The file
    // is saved before Present, while the drawn frame can still be read.
    auto shot = [&](const char* name) {
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        window.SaveScreenshot(
            (std::filesystem::path(dir) / (std::string("locomotion_") + name + ".png")).string());
        window.Present();
    };
    ASSERT_TRUE(battle.ReachFight(60 * 15));
    InGameManager* m = InGameManager::I();
    auto& input = engine.Service<engine::InputSystem>();
    BaseCharacter* p = m->playerP1.Get();

    input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, 1);
    engine.StepFrames(20);
    shot("walk");
    input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, 0);
    input.SetScriptedAxis(InputManager::AXIS_VERTICAL, 1);
    engine.StepFrames(40);
    shot("fly_up");
    input.SetScriptedAxis(InputManager::AXIS_VERTICAL, 0);
    // Centres the stick for two frames so that the player is back in idle; with it held, idle
    // would choose movement over the dash.
    engine.StepFrames(2);
    // The dash costs ki and is refused without it, so the bar is filled first.
    p->SetKI(p->maxKI.Get());
    input.SetScriptedButton(InputManager::BTN_TELEPORT, true);
    engine.Step();
    input.SetScriptedButton(InputManager::BTN_TELEPORT, false);
    // Twelve frames fall between the end of the wind-up (6) and the end of the dash (30).
    engine.StepFrames(12);
    EXPECT_EQ(p->currentStateID(), StateID::DASH_STATE);
    shot("dash");
    // Lets the dash run out before block is held.
    engine.StepFrames(40);
    input.SetScriptedButton(InputManager::BTN_BLOCK, true);
    engine.StepFrames(10);
    shot("block");
    input.SetScriptedButton(InputManager::BTN_BLOCK, false);
    engine.Step();
    // The bar was filled for the dash; a low value lets the picture show a charge under way.
    p->SetKI(10);
    input.SetScriptedButton(InputManager::BTN_CHARGE, true);
    engine.StepFrames(40);
    EXPECT_EQ(p->currentStateID(), StateID::CHARGE_KI_STATE);
    shot("charge");
    input.SetScriptedButton(InputManager::BTN_CHARGE, false);
    engine.Step();
    BaseCharacter* n = m->npcP2.Get();
    // The NPC is lifted before its HP goes to 0, so that it dies in the air and has a height to
    // fall from.
    n->transform().localPosition = n->transform().localPosition + engine::Vector3(0, 200, 0);
    engine.Step();
    n->SetHP(0);
    engine.StepFrames(8);
    shot("dead_fall");
    // Five seconds at 60 frames per second, for the fall to finish and the win to show.
    engine.StepFrames(60 * 5);
    shot("win");
}
