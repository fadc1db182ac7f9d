// Frames of the locomotion states in a real battle, for the eye: VAELORIA_SHOT_DIR=/some/dir, under a
// display. The player walks, dashes, blocks and charges with scripted controls; then the NPC is struck down
// in the air.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/assets/AssetStore.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Templates.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/FighterComponents.h"
#include "game/fighter/GameLayers.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/PlayerControl.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneIndex.h"

using namespace vaeloria;

TEST(LocomotionShotsTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "only drawn when asked for";
    engine::Engine engine;
    std::string previousRoot = engine::AssetStore::Root();
    engine::AssetStore::SetRoot(std::string(VAELORIA_SOURCE_DIR) + "/assets");
    engine::Templates::ClearCache();
    engine::RegisterEngineComponents();
    RegisterGameLayers();
    RegisterFighterComponents();
    RegisterBattleStageComponents();
    RegisterStageSortingLayers();
    ASSERT_TRUE(ConfigDataManager::LoadAllNow());
    auto* managers = engine::GameObject::Create("Managers");
    engine::GameObject::DontDestroyOnLoad(managers);
    auto* gm = managers->AddComponent<GameManager>();
    gm->player_id = 11000000;
    gm->npc_id = 12000000;
    gm->map_id = 1;
    engine.Scenes().RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
    engine.Scenes().LoadScene(SceneIndex::Battle);
    engine.Step();

    engine::SdlWindow window;
    engine::SdlWindow::Options opt;
    opt.width = 1280;
    opt.height = 720;
    opt.offscreen = true;
    opt.hidden = true;
    if (!window.Create(opt)) GTEST_SKIP() << "no renderer";
    auto& render = engine.Service<engine::RenderSystem>();
    render.SetPainter(&window.painter());
    auto& ui = engine.Service<engine::UISystem>();
    ui.SetScreenSize(1280, 720);
    render.AddPass(engine::RenderSystem::UI_PASS_ORDER, [&ui](engine::Painter& p) { ui.Draw(p); });
    auto shot = [&](const char* name) {
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        window.SaveScreenshot(
            (std::filesystem::path(dir) / (std::string("locomotion_") + name + ".png")).string());
        window.Present();
    };
    InGameManager* m = InGameManager::I();
    for (int i = 0; i < 60 * 15 && !(m->setupDone() && InGameGUI::I()->pauseButtonShown && m->playerP1 &&
                                     m->playerP1->currentStateID() == StateID::IDLE_STATE);
         ++i)
        engine.Step();
    ASSERT_EQ(m->playerP1->currentStateID(), StateID::IDLE_STATE);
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
    engine.StepFrames(2);
    p->SetKI(p->maxKI.Get());
    input.SetScriptedButton(InputManager::BTN_TELEPORT, true);
    engine.Step();
    input.SetScriptedButton(InputManager::BTN_TELEPORT, false);
    engine.StepFrames(12);
    EXPECT_EQ(p->currentStateID(), StateID::DASH_STATE);
    shot("dash");
    engine.StepFrames(40);
    input.SetScriptedButton(InputManager::BTN_BLOCK, true);
    engine.StepFrames(10);
    shot("block");
    input.SetScriptedButton(InputManager::BTN_BLOCK, false);
    engine.Step();
    p->SetKI(10);
    input.SetScriptedButton(InputManager::BTN_CHARGE, true);
    engine.StepFrames(40);
    EXPECT_EQ(p->currentStateID(), StateID::CHARGE_KI_STATE);
    shot("charge");
    input.SetScriptedButton(InputManager::BTN_CHARGE, false);
    engine.Step();
    BaseCharacter* n = m->npcP2.Get();
    n->transform().localPosition = n->transform().localPosition + engine::Vector3(0, 200, 0);
    engine.Step();
    n->SetHP(0);
    engine.StepFrames(8);
    shot("dead_fall");
    engine.StepFrames(60 * 5);
    shot("win");
    engine::AssetStore::SetRoot(previousRoot);
    engine::Templates::ClearCache();
}
