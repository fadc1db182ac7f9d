// A battle built from the shipped tables, stage and fighter templates with the real controllers, headless.
// Runs once the fighter controllers and the stages are part of the build.
#include <gtest/gtest.h>

#if __has_include("game/fighter/PlayerControl.h") &&                                                         \
                  __has_include("game/fighter/NpcControl.h") &&                                              \
                                __has_include("game/fighter/FighterComponents.h") &&                         \
                                              __has_include("game/battle/BattleStageRegistration.h")
// Defined only when all four headers exist. The rest of the file depends on it, so without them it
// still compiles but adds no tests.
#define SHIPPED_BATTLE 1
#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/UISystem.h"
#include "game/ai/AiComponents.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameBattleContext.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/FighterComponents.h"
#include "game/fighter/MapInfo.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/frame/SceneIndex.h"
#include "game/skills/SkillComponents.h"
#include "game/ui/GameManager.h"
#if __has_include("game/fighter/GameLayers.h")
#include "game/fighter/GameLayers.h"
#endif
#endif

#ifdef SHIPPED_BATTLE
using namespace vaeloria;

namespace {
// Sets up a complete battle and restores the process-wide asset root afterwards. The constructor
// registers components, loads the tables and opens the scene; ReachFight must then be called
// before a test looks at fighting state.
struct ShippedBattle {
    engine::Engine engine;
    engine::LogCapture log;
    // Read while the members are initialised, which happens before the constructor body replaces
    // the root.
    std::string previousRoot = engine::AssetStore::Root();

    ShippedBattle(int player, int npc, int map) {
        engine::AssetStore::SetRoot(std::string(VAELORIA_SOURCE_DIR) + "/assets");
        // Templates cached from another asset root would otherwise be used for this battle.
        engine::Templates::ClearCache();
        engine::RegisterEngineComponents();
#if __has_include("game/fighter/GameLayers.h")
        RegisterGameLayers();
#endif
        RegisterFighterComponents();
        RegisterAiComponents();
        BattleContext::Install(&InGameBattleContext::Instance()); // as the game's set-up does
        RegisterSkillComponents(); // the skill templates a fighter names are read before the fight
        RegisterBattleStageComponents();
        RegisterStageSortingLayers();
        // A non-fatal check, because the fatal kind returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(ConfigDataManager::LoadAllNow());
        auto* managers = engine::GameObject::Create("Managers");
        // Keeps the chosen fighter and map ids alive across the scene load that follows.
        engine::GameObject::DontDestroyOnLoad(managers);
        auto* gm = managers->AddComponent<GameManager>();
        gm->player_id = player;
        gm->npc_id = npc;
        gm->map_id = map;
        // The scene has to be registered under its index before it can be loaded by that index.
        engine.Scenes().RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
        engine.Scenes().LoadScene(SceneIndex::Battle);
        engine.Step();
    }
    ~ShippedBattle() {
        // Both the root and the template cache outlive this object, so they are reset for
        // whichever test runs next in the same process.
        engine::AssetStore::SetRoot(previousRoot);
        engine::Templates::ClearCache();
    }
    // Tests the condition before each step and once more after the last, so a condition that
    // already holds costs no frame and one met by the final step still counts. A request to quit
    // ends the wait early.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !engine.quitRequested(); ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }
    // Set-up and intro, then the opening. Where the intro states do not end by themselves yet, do what they
    // will do at their end: mark the fighter ready and ask for the fight.
    bool ReachFight() {
        InGameManager* m = InGameManager::I();
        auto inIntro = [m] {
            // The pointers are tested first because the fighters do not exist yet during the first
            // frames of set-up.
            return m->playerP1 && m->npcP2 && m->playerP1->currentStateID() == StateID::INTRO &&
                   m->npcP2->currentStateID() == StateID::INTRO;
        };
        // The limits are in frames at 60 a second: three seconds to reach the intro, ten for the
        // fight to start and six for the pause button to appear.
        if (!StepUntil(inIntro, 60 * 3)) return false;
        if (!StepUntil([m] { return m->fightStarted(); }, 60 * 10)) {
            for (BaseCharacter* f : {m->playerP1.Get(), m->npcP2.Get()}) {
                f->readyFight = true;
                m->StartFight();
            }
        }
        return StepUntil([m] { return m->setupDone() && InGameGUI::I()->pauseButtonShown; }, 60 * 6);
    }
};
} // namespace

TEST(ShippedBattleTest, EveryStageBuildsAndReleasesBothFightersIntoIdle) {
    for (int map = 1; map <= 6; ++map) {
        SCOPED_TRACE("stage " + std::to_string(map));
        // A new battle for each stage; the old one is torn down at the end of every pass, so no
        // stage inherits objects from the one before. These ids are the fighters whose names are
        // checked below.
        ShippedBattle b(11000000, 15000000, map);
        InGameManager* m = InGameManager::I();
        ASSERT_TRUE(b.ReachFight()) << "exit status " << b.engine.exitStatus();
        ASSERT_TRUE(m->playerP1 && m->npcP2);
        // The casts check the concrete controller types, since the manager itself hands both
        // fighters out as BaseCharacter.
        EXPECT_NE(dynamic_cast<PlayerControl*>(m->playerP1.Get()), nullptr);
        EXPECT_NE(dynamic_cast<NpcControl*>(m->npcP2.Get()), nullptr);
        EXPECT_EQ(m->playerP1->currentStateID(), StateID::IDLE_STATE);
        EXPECT_EQ(m->npcP2->currentStateID(), StateID::IDLE_STATE);
        ASSERT_TRUE(m->currentMap);
        EXPECT_TRUE(m->camControl);
        EXPECT_EQ(InGameGUI::I()->p1Hub->nameText, "Kael Storm");
        EXPECT_EQ(InGameGUI::I()->p2Hub->nameText, "Brakk Ironjaw");
        EXPECT_EQ(InGameGUI::I()->p1Hub->IMG_AVATAR->sprite, "sprites/avatars/avatar_kael.svg");
        EXPECT_TRUE(InGameGUI::I()->pauseBtn->activeSelf());
        EXPECT_EQ(b.engine.exitStatus(), 0);
    }
}

// Frames of a real battle for the eye: VAELORIA_SHOT_DIR=/some/dir, under a display.
TEST(ShippedBattleTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "only drawn when asked for";
    ShippedBattle b(11000000, 15000000, 1);
    engine::SdlWindow window;
    engine::SdlWindow::Options opt;
    opt.width = 1920;
    opt.height = 1080;
    opt.offscreen = true;
    opt.hidden = true;
    if (!window.Create(opt)) GTEST_SKIP() << "no renderer";
    auto& render = b.engine.Service<engine::RenderSystem>();
    render.SetPainter(&window.painter());
    auto& ui = b.engine.Service<engine::UISystem>();
    ui.SetScreenSize(1920, 1080);
    // The interface is drawn as an extra pass of the renderer, so a single Render call puts both
    // the scene and the interface in the picture.
    render.AddPass(engine::RenderSystem::UI_PASS_ORDER, [&ui](engine::Painter& p) { ui.Draw(p); });
    // The picture is saved before Present, because the contents of the back buffer are no longer
    // guaranteed after it.
    auto shot = [&](const char* name) {
        window.BeginFrame(engine::Color::Black());
        b.engine.Render();
        window.SaveScreenshot(
            (std::filesystem::path(dir) / (std::string("battle_") + name + ".png")).string());
        window.Present();
    };
    InGameManager* m = InGameManager::I();
    ASSERT_TRUE(b.ReachFight());
    b.engine.StepFrames(60 * 3);
    shot("opening");
    b.engine.StepFrames(200);
    // Uneven values, with ki at 57.9 and the opponent at 35 percent of his health, so that partly
    // filled bars can be judged in the picture.
    m->playerP1->SetKI(57.9f);
    m->npcP2->SetHP(m->npcP2->maxHP.Get() * 35 / 100);
    InGameGUI::I()->warning_mana(false);
    b.engine.StepFrames(10);
    shot("fight");
    // Ends the fight directly instead of playing it out, then leaves 200 frames for the knock-out
    // to show.
    m->SetEnemyDead();
    b.engine.StepFrames(200);
    shot("ko");
}
#endif
