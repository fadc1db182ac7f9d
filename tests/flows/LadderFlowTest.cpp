// The boss and challenge ladders through the real binary: the menus to a fight played by the autopilot
// (--demo), the result page, back to the ladder, and the progression read back with --save-dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowRun.h"

namespace fs = std::filesystem;

namespace {
using flow::Play;
using flow::Scratch;

// The decrypted save record of the scratch data folder.
nlohmann::json SavedGame() {
    nlohmann::json j = flow::SaveDump();
    return j.is_object() && j.contains("save") ? j["save"] : nlohmann::json();
}

struct LadderFlowTest : ::testing::Test {
    void SetUp() override { fs::remove_all(Scratch("prefs")); }
    void TearDown() override { fs::remove_all(Scratch("prefs")); }
};
} // namespace

TEST_F(LadderFlowTest, AWonChallengeIsPaidAndTheLadderMovesToTheNextRung) {
    ASSERT_EQ(Play("expect MenuView\n").status, 0);
    const nlohmann::json fresh = SavedGame();
    ASSERT_TRUE(fresh.is_object());
    ASSERT_EQ(fresh["challengesID"], 0);
    // The first rung's bot is level 1: the autopilot at full strength wins it.
    auto r = Play(R"(expect MenuView
tap PLAY
tap CHALLENGES
tap GO!
expect ChallengesView
tap FIGHT
expect PrepareFightView
tap FIGHT
wait 600
expect RewardView
tap CLAIM
expect ChallengesView
tap BTN_BACK
expect SelectModeView
)",
                  "--demo --p1-level 15 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json after = SavedGame();
    EXPECT_EQ(after["challengesID"], 1);
    EXPECT_EQ(after["money"].get<int>(), fresh["money"].get<int>() + 300) << "the first rung pays 300";
}

TEST_F(LadderFlowTest, ALostBossFightKeepsItsDamageAndTheBossFallsOnALaterAttempt) {
    const std::string toTheBoss = "expect MenuView\ntap PLAY\ntap BOSS BATTLE\ntap GO!\nexpect BossView\n";
    // Seed 3: the first boss outlasts the autopilot twice and falls on the third attempt.
    auto r = Play(toTheBoss + "tap FIGHT\nwait 900\nexpect RewardView\ntap MENU\nexpect BossView\n",
                  "--demo --p1-level 15 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json lost = SavedGame();
    ASSERT_TRUE(lost.is_object());
    EXPECT_EQ(lost["bossData"]["bossID"], 0);
    const int damage = lost["bossData"]["bossDamaged"].get<int>();
    EXPECT_GT(damage, 0) << "the damage of the lost fight is kept";
    EXPECT_EQ(lost["money"], 0) << "a loss pays nothing";

    // Two fights in one run need more than the scripted run's twenty minutes of game time.
    r = Play(toTheBoss + "tap FIGHT\nwait 900\nexpect RewardView\ntap MENU\nexpect BossView\n" +
                 "tap FIGHT\nwait 900\nexpect RewardView\ntap CLAIM\nexpect BossView\n",
             "--demo --p1-level 15 --seed 3 --frames 200000");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json won = SavedGame();
    EXPECT_EQ(won["bossData"]["bossID"], 1) << "the next boss";
    EXPECT_EQ(won["bossData"]["bossDamaged"], 0) << "the new boss starts unhurt";
    EXPECT_EQ(won["money"], 2000) << "the first boss pays 2000";
}

TEST_F(LadderFlowTest, AGameClosedWhileTheClaimedCoinsFlyKeepsThePaymentAndTheNextRungTogether) {
    // The script ends half a second after CLAIM, while the coins fly and before the page leaves: the game
    // closes there.
    auto r = Play(R"(expect MenuView
tap PLAY
tap CHALLENGES
tap GO!
tap FIGHT
tap FIGHT
wait 600
expect RewardView
tap CLAIM
wait 0.5
)",
                  "--demo --p1-level 15 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json after = SavedGame();
    EXPECT_EQ(after["money"], 300);
    EXPECT_EQ(after["challengesID"], 1)
        << "a paid rung is a passed rung: it cannot be fought for its pay again";
}
