// The battle manager's other duties: focus loss, leaving and replaying, the developer entry points.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"
#include "tests/game/battle/BattleTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Steps until the second fighter is released, the last thing the opening does. The ASSERT leaves
// only this helper, so a test goes on after it even if the fight was never reached.
void ToTheFight(BattleScope& b) {
    ASSERT_TRUE(b.StepUntil([&] { return b.timeline.FrameOf("P2 IDLE") >= 0; }));
}

// The persistent covers as the boot scene makes them.
GlobalGUI* MakeCovers() {
    auto* root = engine::GameObject::Create("GlobalData");
    engine::GameObject::DontDestroyOnLoad(root);
    auto* gui = root->AddComponent<GlobalGUI>();
    // The covers are children of the persistent root and so outlive the battle scene with it.
    auto* battle = engine::GameObject::Create("LoadBattle", &root->transform());
    gui->loadBattle = battle->AddComponent<LoadBattle>();
    gui->loadBattle->canv = battle->AddComponent<CoverFade>();
    // Both covers start switched off, so a test that finds one active knows that the manager
    // raised it.
    battle->SetActive(false);
    auto* menu = engine::GameObject::Create("LoadMainMenu", &root->transform());
    gui->loadMainMenu = menu->AddComponent<LoadMainMenu>();
    gui->loadMainMenu->canv = menu->AddComponent<CoverFade>();
    menu->SetActive(false);
    return gui;
}

// Gives the scene changes a real target, whose build index the tests then wait for.
void RegisterEmptyScene(engine::Engine& engine) {
    engine.Scenes().RegisterScene(SceneIndex::EmptyScene, "Empty",
                                  [](engine::Scene&) { engine::GameObject::Create("LoadEmptySceneHandle"); });
}
} // namespace

TEST(BattleManagerTest, LosingFocusStopsVibrationAndNeverPauses) {
    BattleScope b;
    ToTheFight(b);
    b.engine.SetApplicationFocus(false);
    EXPECT_EQ(b.timeline.Count("VIBRATE_STOP"), 1);
    EXPECT_FALSE(b.p1()->_isPause);
    EXPECT_FALSE(b.p2()->_isPause);
    b.engine.SetApplicationFocus(true);
    EXPECT_EQ(b.timeline.Count("VIBRATE_STOP"), 1) << "regaining focus does nothing";
}

TEST(BattleManagerTest, PauseFreezesFightersButNotTheOpening) {
    BattleScope b;
    ASSERT_TRUE(b.StepUntil([&] { return b.timeline.FrameOf("SOUND_READY") >= 0; }));
    // The first frame of the opening, from which its later steps are measured.
    const int F = b.timeline.FrameOf("SOUND_READY");
    InGameManager::PauseGame(true);
    EXPECT_TRUE(b.p1()->_isPause);
    EXPECT_TRUE(b.p2()->_isPause);
    ToTheFight(b);
    // 258 frames are 4.3 s at 60 steps a second, the same delay the set-up test expects without a
    // pause.
    EXPECT_EQ(b.timeline.FrameOf("P1 IDLE"), F + 258) << "routines run on while the battle is paused";
    InGameManager::PauseGame(false);
    EXPECT_FALSE(b.p1()->_isPause);
}

TEST(BattleManagerTest, ChangeSceneLeavesBehindTheMenuCoverOnce) {
    BattleScope b;
    RegisterEmptyScene(b.engine);
    GlobalGUI* covers = MakeCovers();
    ToTheFight(b);
    b.manager()->ChangeScene();
    EXPECT_TRUE(covers->loadMainMenu->gameObject().activeSelf());
    // No step lies between the two calls, so the second one arrives while the first transition is
    // still under way.
    b.manager()->ReLoadScene(); // a second button pressed in the same moment
    EXPECT_FALSE(covers->loadBattle->gameObject().activeSelf()) << "only the first transition runs";
    ASSERT_TRUE(b.StepUntil(
        [&] { return b.engine.Scenes().GetActiveScene().buildIndex == SceneIndex::EmptyScene; }, 200));
    EXPECT_EQ(engine::GameObject::Find("InGameGUI"), nullptr) << "the HUD left with the battle scene";
}

TEST(BattleManagerTest, ReloadSceneReplaysBehindTheBattleCover) {
    BattleScope b;
    RegisterEmptyScene(b.engine);
    GlobalGUI* covers = MakeCovers();
    ToTheFight(b);
    b.manager()->ReLoadScene();
    EXPECT_TRUE(covers->loadBattle->gameObject().activeSelf());
    ASSERT_TRUE(b.StepUntil(
        [&] { return b.engine.Scenes().GetActiveScene().buildIndex == SceneIndex::EmptyScene; }, 60));
    // The view manager has to let go of the battle's view as well, not only the scene.
    EXPECT_EQ(ViewManager::I()->currentViewIndex, ViewIndex::EmptyView);
}

TEST(BattleManagerTest, WithoutCoversTheSceneChangesDirectly) {
    BattleScope b;
    RegisterEmptyScene(b.engine);
    ToTheFight(b);
    b.manager()->ChangeScene();
    // With no cover to fade in there is nothing to wait for, so a single step has to be enough.
    b.Step();
    EXPECT_EQ(b.engine.Scenes().GetActiveScene().buildIndex, SceneIndex::EmptyScene);
    EXPECT_TRUE(b.log.Contains("[InGameManager] no menu cover"));
}

TEST(BattleManagerTest, DeveloperEntryPoints) {
    {
        BattleScope b;
        ToTheFight(b);
        EXPECT_FALSE(b.manager()->DevMode->activeSelf()) << "hidden outside developer mode";
        // Here true picks player 1 and false player 2. Order() returns entries as they were
        // logged, so the expected list also proves which call coloured which fighter.
        b.manager()->onDeadColor(true);
        b.manager()->onDeadColor(false);
        EXPECT_EQ(b.timeline.Order({"P1 dead colour", "P2 dead colour"}),
                  (std::vector<std::string>{"P1 dead colour", "P2 dead colour"}));
        // The kill has to go through the fighter's own death, which logs the entry and starts the
        // HUD's end sequence, and not merely empty the health.
        b.manager()->SetEnemyDead();
        EXPECT_EQ(b.timeline.Count("P2 died"), 1);
        EXPECT_EQ(b.p2()->HP(), 0);
        EXPECT_TRUE(b.gui()->endSequenceRunning());
    }
    {
        BattleScope b;
        ToTheFight(b);
        // The flag works the other way round from onDeadColor: false makes player 1 the loser.
        b.manager()->devEndFigher(false);
        EXPECT_EQ(b.timeline.Count("P1 died"), 1);
        EXPECT_EQ(b.timeline.Count("P2 died"), 0);
        EXPECT_EQ(b.timeline.Count("CAMERA_END_P1"), 1) << "the camera shows the loser first";
    }
}

TEST(BattleManagerTest, ABareManagerBuildsNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    InGameManager* m = InGameManager::I(); // asked for outside a battle scene
    engine.StepFrames(10);
    EXPECT_FALSE(m->playerP1);
    EXPECT_EQ(engine.exitStatus(), 0);
    // Any logged line is a failure, and its text is reported so that the cause can be seen.
    for (const auto& l : log.Lines())
        ADD_FAILURE() << l.text;
    // An unknown fighter gives a null record. It is asked for after the log check, so a line
    // logged by the look-up would not count against the bare manager.
    EXPECT_EQ(m->LoadCharacterInfo("no_such_fighter"), nullptr);
}
