/*
 * Checks how GameManager picks the computer opponent's level and a stage, when it refuses to start
 * a battle, and what it resets between matches. The fixture starts an engine and fills two small
 * config tables in place of the shipped ones. The tests write the manager's public fields, call
 * one method and read the fields back. These fields and the save data live in singletons, so a
 * test sets the values it depends on first. The last test stands apart and covers the singleton
 * lookup itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/modes/TournamentManager.h"
#include "game/ui/GameManager.h"

using namespace vaeloria;

namespace {
// Members are initialised in declaration order, so the engine is already up when GameManager::I()
// runs.
struct GameManagerTest : ::testing::Test {
    engine::Engine engine;
    GameManager* gm = GameManager::I();

    void SetUp() override {
        auto warriors = std::make_shared<ConfigWarrior>();
        for (auto [id, level] : {std::pair{1001, 3}, {1002, 13}, {1003, 5}, {1004, 1}}) {
            ConfigWarriorRecord r;
            r.id = id;
            r.ai_level = level;
            warriors->records.push_back(r);
        }
        ConfigDataManager::configWarrior = warriors;
        auto maps = std::make_shared<ConfigBattleMap>();
        for (int i = 1; i <= 6; ++i)
            maps->records.push_back({i, "stage", "img", "stage"});
        ConfigDataManager::configBattleMap = maps;
    }
    // The tables are static and would outlive the fixture, so they are dropped here.
    void TearDown() override {
        ConfigDataManager::configWarrior.reset();
        ConfigDataManager::configBattleMap.reset();
    }
};
} // namespace

// The expected values fit the row's level minus 4 on easy, unchanged on normal and plus 4 on hard,
// held to 1..15. Level 13 gives 9 on easy, and 17 cut to 15 on hard; level 3 on easy would be -1
// and becomes 1.
TEST_F(GameManagerTest, VersusLevelFollowsDifficulty) {
    struct Case {
        int opponent;
        GAME_DIFFICULT diff;
        int expected;
    };
    const Case cases[] = {
        {1001, GAME_DIFFICULT::EASY, 1},  {1001, GAME_DIFFICULT::NORMAL, 3}, {1001, GAME_DIFFICULT::HARD, 7},
        {1002, GAME_DIFFICULT::HARD, 15}, {1003, GAME_DIFFICULT::EASY, 1},   {1002, GAME_DIFFICULT::EASY, 9},
    };
    for (const auto& c : cases) {
        gm->gameMode = GameMode::VERSUS;
        gm->player_id = 1001;
        gm->npc_id = c.opponent;
        gm->gameDiff = c.diff;
        gm->OnPlay();
        EXPECT_EQ(gm->enemyAILv, c.expected) << c.opponent << " diff " << int(c.diff);
    }
}

// The limits apply on reading: the field may hold 0 or 20, and the getter returns 1 or 15.
TEST_F(GameManagerTest, EnemyAILevelClamps) {
    for (auto [stored, read] : {std::pair{0, 1}, {20, 15}, {2, 2}, {14, 14}, {15, 15}, {1, 1}}) {
        gm->enemyAILv = stored;
        EXPECT_EQ(gm->GetEnemyAILevel(), read) << stored;
    }
}

// The bonus comes from whole-number division of wins by matches, so 11 of 12 gives 0 and 12 of 12
// gives 1. The rows with no matches also show that a zero count must not be divided by.
TEST_F(GameManagerTest, TournamentLevelByRoundAndBonus) {
    struct Case {
        int played, won, opponent, round, expected;
    };
    const Case cases[] = {
        {12, 11, 1003, 0, 5},  // quotient 0: no bonus
        {12, 12, 1003, 0, 7},  // perfect record: bonus 2
        {12, 12, 1003, 2, 9},  // round 2, level 5 < 7: bonus + 7
        {12, 12, 1002, 2, 14}, // round 2, level 13: min(15, 14)
        {0, 0, 1004, 0, 3},    // round 0 floor
        {0, 0, 1004, 1, 5},    // round 1 floor
        {10, 10, 1003, 0, 5},  // needs more than 10 matches
        {0, 0, 1002, 3, 13},   // any other round: the row's level
    };
    for (const auto& c : cases) {
        DataManager::I()->saveData.totalPlayMatch = c.played;
        DataManager::I()->saveData.totalWinMatch = c.won;
        gm->npc_id = c.opponent;
        gm->GetTournamentAI(c.round);
        EXPECT_EQ(gm->enemyAILv, c.expected)
            << "played " << c.played << " won " << c.won << " round " << c.round;
    }
}

// Comparing whole sets catches both an id outside 1..6 and a stage that is never drawn. With an
// even draw, 600 tries practically cannot miss one.
TEST_F(GameManagerTest, RandomMapStaysInsideTheStageTable) {
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        gm->RandomMap();
        seen.insert(gm->map_id);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(GameManagerTest, UnknownIdRefusesToStartTheBattle) {
    gm->gameMode = GameMode::VERSUS;
    gm->player_id = 1001;
    gm->npc_id = 424242;
    // Preset so that the check after OnPlay can tell that the refused start left the field alone.
    gm->loadDirection = GameLoadDirection::INGAME_TO_MENU;
    engine::LogCapture log;
    EXPECT_FALSE(gm->OnPlay());
    EXPECT_TRUE(log.Contains("424242"));
    EXPECT_TRUE(log.Contains("ConfigWarrior"));
    EXPECT_EQ(gm->loadDirection, GameLoadDirection::INGAME_TO_MENU) << "nothing was started";
    gm->gameMode = GameMode::CHALLENGES;
    DataManager::I()->saveData.challengesID = 99;
    EXPECT_FALSE(gm->OnPlay());
    EXPECT_TRUE(log.Contains("ConfigChallenges"));
}

TEST_F(GameManagerTest, ReplayAndMenuHandOver) {
    gm->isUsedBoostItem = true;
    gm->player_id = 1001;
    gm->ResetNewMatch();
    EXPECT_FALSE(gm->isUsedBoostItem);
    EXPECT_EQ(gm->loadDirection, GameLoadDirection::INGAME_TO_INGAME);
    EXPECT_EQ(gm->player_id, 1001);
    // Set again because ResetNewMatch has just cleared it; otherwise the check after ClearToMenu
    // would prove nothing.
    gm->isUsedBoostItem = true;
    gm->ClearToMenu(ViewIndex::BossView);
    EXPECT_EQ(gm->defaultViewIndex, ViewIndex::BossView);
    EXPECT_EQ(gm->loadDirection, GameLoadDirection::INGAME_TO_MENU);
    EXPECT_FALSE(gm->isUsedBoostItem);
}

TEST(SingletonTest, FindsTheLiveInstanceOrCreatesABareOneAndNoticesDestruction) {
    engine::Engine engine;
    auto* placed = engine::GameObject::Create("Managers")->AddComponent<TournamentManager>();
    EXPECT_EQ(TournamentManager::I(), placed);
    engine::Object::Destroy(&placed->gameObject());
    // The destroyed object goes away with the engine step, so the lookup comes after it.
    engine.Step();
    TournamentManager* fresh = TournamentManager::I();
    ASSERT_NE(fresh, nullptr);
    // The new instance is told by its name, not by its address, since memory of the destroyed one
    // could be used again.
    EXPECT_EQ(fresh->gameObject().name, "[@TournamentManager]");
    EXPECT_EQ(TournamentManager::I(), fresh);
}
