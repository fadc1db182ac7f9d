// The battle set-up of every mode, against the shipped tables.
#include <gtest/gtest.h>

#include "game/boot/GameScenes.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/SceneIndex.h"
#include "game/modes/TournamentManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"

using namespace vaeloria;

namespace {
// Boots the real game far enough for GameManager to exist, then each test fills in a mode and its
// inputs, calls OnPlay and reads back the fighters, map and AI level left on the manager. The
// config tables are loaded before the boot scene, and a failed load ends SetUp and skips the test
// body. The managers are singletons, so tests set the fields they depend on themselves.
struct OnPlayModesTest : ::testing::Test {
    engine::Engine engine;
    GameManager* gm = nullptr;
    void SetUp() override {
        ASSERT_TRUE(ConfigDataManager::LoadAllNow());
        RegisterGameScenes(engine.Scenes());
        engine.Scenes().LoadScene(SceneIndex::BootScene);
        engine.Step();
        gm = GameManager::I();
        DataManager::I()->LoadSaveGameData();
    }
};
} // namespace

TEST_F(OnPlayModesTest, ChallengeTakesEverythingFromItsRung) {
    DataManager::I()->saveData.challengesID = 2;
    const auto* rung = ConfigDataManager::configChallenges->GetRecord(2);
    ASSERT_NE(rung, nullptr);
    gm->gameMode = GameMode::CHALLENGES;
    ASSERT_TRUE(gm->OnPlay());
    EXPECT_EQ(gm->player_id, rung->player_id);
    EXPECT_EQ(gm->npc_id, rung->enemy_id);
    EXPECT_EQ(gm->map_id, rung->map_id);
    EXPECT_EQ(gm->enemyAILv, rung->difficult);
    EXPECT_EQ(gm->loadDirection, GameLoadDirection::MENU_TO_INGAME);
}

TEST_F(OnPlayModesTest, BossKeepsThePlayersChoiceAndTakesTheBossRow) {
    DataManager::I()->saveData.bossData.bossID = 1;
    const auto* boss = ConfigDataManager::configBoss->GetRecord(1);
    ASSERT_NE(boss, nullptr);
    gm->gameMode = GameMode::BOSS;
    // Player and map are chosen beforehand because boss mode must leave both alone while it
    // overwrites npc_id and enemyAILv.
    gm->player_id = 11000000;
    gm->map_id = 4;
    ASSERT_TRUE(gm->OnPlay());
    EXPECT_EQ(gm->npc_id, boss->boss_id);
    EXPECT_EQ(gm->enemyAILv, boss->difficult);
    EXPECT_EQ(gm->player_id, 11000000);
    EXPECT_EQ(gm->map_id, 4);
}

TEST_F(OnPlayModesTest, TournamentPairsSlotZeroWithTheCurrentOpponentOnStageOne) {
    auto* tm = TournamentManager::I();
    tm->tournamentData = TournamentData{};
    int ids[8] = {11000000, 12000000, 13000000, 14000000, 15000000, 16000000, 17000000, 18000000};
    for (int id : ids)
        tm->tournamentData->warriorList.emplace_back(id, 0);
    gm->gameMode = GameMode::TOURNAMENT;
    // Map 5 is a decoy: the expected 1 can only come from OnPlay replacing it.
    gm->map_id = 5;
    ASSERT_TRUE(gm->OnPlay());
    EXPECT_EQ(gm->player_id, 11000000);
    EXPECT_EQ(gm->npc_id, 12000000);
    EXPECT_EQ(gm->map_id, 1);
    int level = ConfigDataManager::configWarrior->GetRecord(12000000)->ai_level;
    // The level is clamped to 3..14: a table value of 20 gives 14, 1 gives 3, and 9 stays 9.
    EXPECT_EQ(gm->enemyAILv, std::max(std::min(level, 14), 3));
}

TEST_F(OnPlayModesTest, EnteringTheBattleCoversTheScreenThenLoadsTheHandOverScene) {
    gm->gameMode = GameMode::VERSUS;
    gm->player_id = 11000000;
    gm->npc_id = 12000000;
    ASSERT_TRUE(gm->OnPlay());
    auto* cover = GlobalGUI::I()->loadBattle.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    // At 60 frames a second the 0.3 s fade takes 18 frames, so 17 end just inside it and 20 just
    // past it.
    engine.StepFrames(17);
    EXPECT_EQ(engine.Scenes().GetActiveScene().buildIndex, SceneIndex::BootScene) << "still fading (0.3 s)";
    engine.StepFrames(3);
    EXPECT_NE(engine.Scenes().GetActiveScene().buildIndex, SceneIndex::BootScene);
}
