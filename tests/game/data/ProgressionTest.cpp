// Every progression operation, the economy's amounts and the three settings, through DataManager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "tests/game/data/DataManagerTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// The base SetUp has to come first, since it points the preferences at the test's folder and sets
// the clock that the load then works with. Stepping once lets the boot frame finish before a test
// makes its own changes.
struct ProgressionTest : SaveTest {
    void SetUp() override {
        SaveTest::SetUp();
        dm()->LoadSaveGameData();
        engine.Step(); // the boot frame's write
    }
    // Counts entries instead of asking whether one exists, so a fighter granted twice shows up as
    // 2.
    int Owned(int id) {
        const auto& list = dm()->saveData.unlockCharacter;
        return int(std::count(list.begin(), list.end(), id));
    }
};
} // namespace

// Follows one balance through the shop: 4999 - 4000 leaves 999, the refused purchases take
// nothing, and 999 + 14001 makes exactly the 15000 that the second fighter costs.
TEST_F(ProgressionTest, KroniPowerAndTheShop) {
    dm()->AddKroni(4999);
    dm()->RaisePower(3);
    EXPECT_EQ(dm()->money(), 4999);
    EXPECT_EQ(dm()->power(), 3);
    EXPECT_TRUE(dm()->dirty());
    // Fighter 11100000 costs 4000 in the shipped table; 21000000 costs 15000.
    EXPECT_FALSE(dm()->TryBuyCharacter(21000000)) << "the balance is short";
    EXPECT_EQ(dm()->money(), 4999);
    EXPECT_TRUE(dm()->TryBuyCharacter(11100000));
    EXPECT_EQ(dm()->money(), 999);
    EXPECT_TRUE(dm()->IsUnlockCharacter(11100000));
    EXPECT_FALSE(dm()->TryBuyCharacter(11100000)) << "owned already";
    EXPECT_FALSE(dm()->TryBuyCharacter(40000000)) << "coming soon";
    EXPECT_FALSE(dm()->TryBuyCharacter(12345)) << "no such fighter";
    dm()->AddKroni(14001);
    EXPECT_TRUE(dm()->TryBuyCharacter(21000000));
    EXPECT_EQ(dm()->money(), 0) << "a balance equal to the price buys and leaves 0";
}

// The price is passed in by the caller here. Only the first call may take it, so 5000 - 3000
// leaves 2000 and the fighter is listed once.
TEST_F(ProgressionTest, AnUnlockOfAFighterAlreadyOwnedChargesNothing) {
    dm()->AddKroni(5000);
    engine::LogCapture log;
    dm()->UnlockNewCharacter(3000, 19000000);
    dm()->UnlockNewCharacter(3000, 19000000); // a double tap
    EXPECT_EQ(dm()->money(), 2000);
    EXPECT_EQ(Owned(19000000), 1);
    EXPECT_TRUE(log.Contains("already owned"));
}

TEST_F(ProgressionTest, BossDamageCarriesOverToTheNextAttempt) {
    auto& row = ConfigDataManager::configBoss->records[0];
    // Writes into the shared boss table through the reference, which keeps the sums below
    // independent of the shipped hit points.
    row.hp = 5000;
    // The argument is the hit points the boss has left, not the damage dealt. With 5000 in total
    // and 3200 left, 1800 is stored as damage, and the next attempt starts at 5000 - 1800 = 3200.
    dm()->UpdateBossDamged(3200);
    EXPECT_EQ(dm()->saveData.bossData.bossDamaged, 1800);
    EXPECT_EQ(dm()->BossStartHp(), 3200);
    // The stored damage is replaced, not added to: 1000 left means 4000 dealt in total, so the
    // boss starts at 1000.
    dm()->UpdateBossDamged(1000); // lost again, having dealt more
    EXPECT_EQ(dm()->BossStartHp(), 1000);
    dm()->LoadNewBoss();
    EXPECT_EQ(dm()->saveData.bossData, BossData(1, 0));
    EXPECT_EQ(dm()->BossStartHp(), ConfigDataManager::configBoss->records[1].hp);

    // Past the end of the ladder: logged, nothing changes.
    dm()->saveData.bossData = BossData(int(ConfigDataManager::configBoss->records.size()), 7);
    // Boss indexes start at 0, so an index equal to the number of records is one past the last
    // row. The damage of 7 is there to show that the failed update leaves it alone.
    engine::LogCapture log;
    dm()->UpdateBossDamged(10);
    EXPECT_EQ(dm()->saveData.bossData.bossDamaged, 7);
    EXPECT_TRUE(log.Contains("no boss row"));
    EXPECT_FALSE(dm()->BossStartHp());
}

TEST_F(ProgressionTest, LaddersPlayLogTrialAndDailyLogin) {
    dm()->UpdateChallenges();
    dm()->UpdateChallenges();
    EXPECT_EQ(dm()->saveData.challengesID, 2);
    dm()->UpdatePlayLog(true);
    dm()->UpdatePlayLog(false);
    EXPECT_EQ(dm()->saveData.totalPlayMatch, 2);
    EXPECT_EQ(dm()->saveData.totalWinMatch, 1);
    dm()->UpdateTriedWarrior();
    EXPECT_TRUE(dm()->saveData.warriorTried);

    // The 7th collection grants 21000000 for nothing, the 14th 32000000; one already owned is not granted.
    dm()->UnlockNewCharacter(0, 32000000);
    // Read after the free unlock above, so the comparison at the end covers the login days alone.
    int money = dm()->money();
    std::vector<int> grants;
    // Each call returns the fighter granted, or 0 for none. Day 7 lands in grants[6] and day 14 in
    // grants[13]; since 32000000 is owned beforehand, 13 of the 14 results are 0.
    for (int day = 1; day <= 14; ++day)
        grants.push_back(dm()->CollectDailyLogin(day));
    EXPECT_EQ(grants[6], 21000000);
    EXPECT_EQ(grants[13], 0);
    EXPECT_EQ(std::count(grants.begin(), grants.end(), 0), 13);
    EXPECT_EQ(dm()->saveData.totalLoginDay, 14);
    EXPECT_EQ(dm()->saveData.lastLoginDate, 14);
    EXPECT_EQ(Owned(21000000), 1);
    EXPECT_EQ(Owned(32000000), 1);
    EXPECT_EQ(dm()->money(), money) << "daily login pays no Kroni";
}

// The round matters to the tournament rows, which rise from 100 to 300 to 500 over rounds 0 to 2.
// Watching the video doubles the reward, as the boss row spells out, so hard versus pays 600 from
// a base of 300. Training pays 0 even with the video.
TEST_F(ProgressionTest, BattleRewardsByModeDifficultyAndRound) {
    struct Case {
        GameMode mode;
        GAME_DIFFICULT diff;
        int round;
        bool video;
        int kroni;
    };
    const auto& challenge = ConfigDataManager::configChallenges->records[0];
    const auto& boss = ConfigDataManager::configBoss->records[0];
    const Case cases[] = {
        {GameMode::VERSUS, GAME_DIFFICULT::EASY, 0, false, 100},
        {GameMode::VERSUS, GAME_DIFFICULT::NORMAL, 0, false, 200},
        {GameMode::VERSUS, GAME_DIFFICULT::HARD, 0, true, 600},
        {GameMode::TOURNAMENT, GAME_DIFFICULT::NORMAL, 0, false, 100},
        {GameMode::TOURNAMENT, GAME_DIFFICULT::NORMAL, 1, false, 300},
        {GameMode::TOURNAMENT, GAME_DIFFICULT::NORMAL, 2, false, 500},
        {GameMode::CHALLENGES, GAME_DIFFICULT::NORMAL, 0, false, challenge.reward},
        {GameMode::BOSS, GAME_DIFFICULT::NORMAL, 0, true, 2 * boss.reward},
        {GameMode::TRAINING, GAME_DIFFICULT::HARD, 0, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dm()->BattleReward(c.mode, c.diff, c.round, c.video), c.kroni)
            << int(c.mode) << " " << int(c.diff) << " " << c.round;
}

TEST_F(ProgressionTest, TheRatingPromptIsRaisedOnTheThirdSixthNinthAndTwelfthWin) {
    std::vector<int> raisedAt;
    for (int win = 1; win <= 15; ++win) {
        // The flag goes in and comes out: 0 allows a prompt, and the call sets it to 1 when one is
        // due. Without the reset, the prompt raised on win 3 would carry over into the later wins.
        int showRating = 0; // a new run each time, so every due prompt shows
        dm()->CountRatingWin(showRating);
        if (showRating == 1) raisedAt.push_back(win);
    }
    EXPECT_EQ(raisedAt, (std::vector<int>{3, 6, 9, 12}));
    // The counter stops at 12, so wins 13 to 15 neither count nor prompt, although 15 is also a
    // multiple of 3.
    EXPECT_EQ(dm()->saveData.ratingCounter, 12);

    // One more counted win would reach 3 and raise the prompt, so a counter still at 2 proves that
    // -1 blocks the counting itself.
    dm()->saveData.ratingCounter = 2;
    int showRating = -1; // already shown this run: nothing counts
    dm()->CountRatingWin(showRating);
    EXPECT_EQ(dm()->saveData.ratingCounter, 2);
    // Rating moves the counter straight to its end value of 12, which is why the next win raises
    // nothing even with the flag back at 0.
    dm()->RatedInStore();
    showRating = 0;
    dm()->CountRatingWin(showRating);
    EXPECT_EQ(showRating, 0);
    EXPECT_EQ(dm()->saveData.ratingCounter, 12);
    // No frame is stepped between the rating and this flush, so the 12 read back after the
    // relaunch does not depend on the end-of-frame write.
    DataManager::FlushSaves();
    Relaunch();
    EXPECT_EQ(dm()->saveData.ratingCounter, 12) << "the rating action saves at once";
}

TEST_F(ProgressionTest, SettingsDefaultsAndTheMusicSwitch) {
    EXPECT_TRUE(DataManager::IsSoundOn());
    EXPECT_TRUE(DataManager::IsMusicOn());
    EXPECT_FALSE(DataManager::IsVibrateOn());
    std::vector<std::string> calls;
    // Turns each callback into a word, so the list checks both the order of the calls and their
    // arguments. Switching sound and vibration must add nothing to it.
    DataManager::SetMusicSwitch([&](bool on, bool battle) {
        calls.push_back(!on ? "stop" : battle ? "battle" : "menu");
    });
    DataManager::SetMusicOn(false);
    DataManager::SetSoundOn(false);
    DataManager::SetVibrateOn(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicOn", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOn", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VibrateOn", -1), 1);
    DataManager::SetMusicOn(true);
    // The same call to switch music on now has to choose battle music instead of menu music. The
    // step lets the requested scene load take effect before the switch looks at it.
    engine.Scenes().RegisterScene(7, "Battle", [](engine::Scene&) {});
    engine.Scenes().LoadScene(7);
    engine.Step();
    DataManager::SetMusicOn(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "menu", "battle"}));
    // The callback holds a reference to the local list and is stored statically, so it has to be
    // removed before the list goes out of scope.
    DataManager::SetMusicSwitch(nullptr);
    engine::PlayerPrefs::SetInt("SoundOn", 5);
    EXPECT_FALSE(DataManager::IsSoundOn()) << "on only when the stored int is 1";
}
