// The menus through the real binary, driven by UI scripts (--headless --input-script).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FlowRun.h"

namespace fs = std::filesystem;

using flow::Play;
using flow::Scratch;

TEST(MenuFlowTest, MenuModeSelectionDifficultyBackAndTheQuitQuestion) {
    auto r = Play(R"(# a new player's first look around
expect MenuView
tap PLAY
expect SelectModeView
tap DIFFICULT: NORMAL
tap DIFFICULT: HARD
tap BTN_DIFF
tap BTN_BACK
expect MenuView
key Escape
expect YesNoDialog
tap NO
expect MenuView
)");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[ViewManager] Not found"), std::string::npos) << r.output;
}

TEST(MenuFlowTest, YesToTheQuitQuestionEndsTheGame) {
    auto r = Play("expect MenuView\nkey Escape\ntap YES\nwait 30\nexpect ShopView\n");
    EXPECT_EQ(r.status, 0) << "the game quit before the rest of the script: " << r.output;
}

TEST(MenuFlowTest, TheBattlesPauseExitLeadsBackToTheModesMenuScreen) {
    auto r = Play("tap pauseBtn\nexpect PauseView\ntap EXIT\nexpect VersusView\n", "--battle");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(MenuFlowTest, AfterAKnockOutTheRewardPageLeadsBackToTheMenu) {
    // The autopilot at full strength against the weakest bot ends the fight within a few minutes of game
    // time.
    auto r = Play("wait 240\nexpect RewardView\ntap CLAIM\nexpect VersusView\n",
                  "--battle --demo --p1-level 15 --level 1 --seed 3");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(MenuFlowTest, ALineThatCannotBeCarriedOutStopsWithStatus4AndSaysWhatWasOnScreen) {
    auto r = Play("expect MenuView\n\ntap PLAY\nexpect ShopView\ntap PLAY\n");
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("line 4 (expect ShopView): expected ShopView, found SelectModeView"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("buttons: "), std::string::npos) << r.output;

    r = Play("tap NO SUCH BUTTON\n");
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("line 1 (tap NO SUCH BUTTON): no visible button"), std::string::npos) << r.output;
}

TEST(MenuFlowTest, AMissingFileOrAnUnknownCommandExits2WithTheLine) {
    auto r = Play("wait 0.5\n# fine\njump PLAY\n");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("line 3: unknown command 'jump'"), std::string::npos) << r.output;

    r = Play("key NoSuchKey\n");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("line 1: unknown key name"), std::string::npos) << r.output;

    r = flow::Shell(std::string(VAELORIA_BINARY) + " --headless --input-script /nonexistent/script.txt 2>&1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
}

namespace {
// A number of the saved record in the scratch data folder; -1 when it is missing.
int SavedInt(const std::string& key) {
    const nlohmann::json dump = flow::SaveDump();
    if (!dump.is_object() || !dump.contains("save") || !dump["save"].contains(key)) return -1;
    return dump["save"][key].get<int>();
}
int SavedMoney() {
    return SavedInt("money");
}
} // namespace

TEST(MenuFlowTest, AWonFightClaimedPaysItsRewardIntoTheSaveOnce) {
    fs::remove_all(Scratch("prefs"));
    // A new game first, to read the starting balance.
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = SavedMoney();
    ASSERT_GE(start, 0);
    // The hard bot's own level is overridden (--level 1) so the autopilot wins; the pay follows --diff.
    r = Play("wait 600\nexpect RewardView\ntap CLAIM\ntap CLAIM\nexpect VersusView\n",
             "--battle --mode versus --diff hard --demo --p1-level 15 --level 1 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedMoney(), start + 300) << r.output;

    fs::remove_all(Scratch("prefs"));
}

TEST(MenuFlowTest, AVersusFightChosenInTheMenusIsFoughtClaimedAndSaved) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = SavedMoney();
    ASSERT_GE(start, 0);
    // NORMAL versus pays 200; the autopilot plays the menu-chosen fight against the weakest bot.
    r = Play(std::string(flow::TO_VERSUS_FIGHTERS_CHOSEN) +
                 R"(# the stage strip opens on the drawn stage (seed 3: the canyon); its neighbour is in view
tap CINDER MAW
tap PLAY
wait 600
expect RewardView
tap CLAIM
expect VersusView
)",
             "--demo --p1-level 15 --level 1 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedMoney(), start + 200) << r.output;
    EXPECT_EQ(SavedInt("lastHeroChoose"), 5) << "the list position of the fighter the player fought with";
    fs::remove_all(Scratch("prefs"));
}

TEST(MenuFlowTest, ATrainingFightEndsThroughPauseAndExitWithNothingPaid) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = SavedMoney();
    // Training never ends by a knock-out (no damage is dealt): the player leaves through the pause page.
    r = Play(R"(expect MenuView
tap TRAINING
expect VersusView
tap NEXT
tap PLAY
wait 20
tap pauseBtn
expect PauseView
tap EXIT
expect VersusView
)",
             "--demo --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedMoney(), start);
    fs::remove_all(Scratch("prefs"));
}

TEST(MenuFlowTest, TheLuckyWheelsFreeSpinPaysItsSliceIntoTheSaveAndIsUsedUp) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = SavedMoney();
    ASSERT_GE(start, 0);
    r = Play(R"(expect MenuView
tap LUCKY WHEEL
expect LukyWheel
tap FREE SPIN
# the wheel turns for 4.5 s; back does nothing meanwhile
tap BTN_BACK
expect LukyWheel
wait 5
expect MessageDialog
tap OK
wait 3
tap BTN_BACK
expect MenuView
)",
             "--seed 5");
    ASSERT_EQ(r.status, 0) << r.output;
    const int won = SavedMoney() - start;
    const int prizes[] = {50, 100, 150, 200, 300, 500, 1000, 2000};
    EXPECT_NE(std::find(std::begin(prizes), std::end(prizes), won), std::end(prizes)) << won;

    // The next start has no free spin left: only the video spin is offered.
    r = Play("tap LUCKY WHEEL\nexpect LukyWheel\ntap SPIN\n");
    EXPECT_EQ(r.status, 0) << r.output;
    r = Play("tap LUCKY WHEEL\nexpect LukyWheel\ntap FREE SPIN\n");
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_EQ(SavedMoney(), start + won);
    fs::remove_all(Scratch("prefs"));
}

// The spin is used up with its payout: a player who quits right after the prize (before the page moves on
// to the next round) must not find the same free spin waiting at the next start.
TEST(MenuFlowTest, QuittingRightAfterTheWheelsPayoutDoesNotGiveTheFreeSpinAgain) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play(R"(expect MenuView
tap LUCKY WHEEL
expect LukyWheel
tap FREE SPIN
# the wheel stops after 4.5 s and the page moves on a second after the payout
wait 4.7
expect MessageDialog
tap OK
key Escape
tap YES
)");
    ASSERT_EQ(r.status, 0) << r.output;
    const int paid = SavedMoney();
    EXPECT_GT(paid, 0);
    r = Play("tap LUCKY WHEEL\nexpect LukyWheel\ntap FREE SPIN\n");
    EXPECT_EQ(r.status, 4) << "the free spin was offered twice: " << r.output;
    r = Play("tap LUCKY WHEEL\nexpect LukyWheel\ntap SPIN\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedMoney(), paid);
    fs::remove_all(Scratch("prefs"));
}

TEST(MenuFlowTest, TheSettingsKeepASwitchedOffSoundAndTheHelpPagesTurnBothWays) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play(R"(expect MenuView
tap BTN_SETTING
expect SettingDialog
tap SOUND
tap Notify
tap HOW TO PLAY
expect ControlDialog
tap NEXT
tap NEXT
tap PREV
tap PREV
tap PREV
tap BTN_CLOSE
expect SettingDialog
tap CREDITS
expect CreditDialog
tap NEXT
tap BTN_CLOSE
expect SettingDialog
tap BTN_CLOSE
expect MenuView
)");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string dump = flow::SaveDump().dump();
    EXPECT_NE(dump.find("\"SoundOn\":0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"NotifyAvaiable\":0"), std::string::npos) << dump;
    fs::remove_all(Scratch("prefs"));
}

// A fight the bot wins ends on the loss page too: the winner's win pose is final even when it was mid-combo
// when the loser fell (a late blow once took it out of the pose and the end sequence waited for ever).
TEST(MenuFlowTest, AFightTheBotWinsReachesTheLossPageAndLeavesForTheVersusScreen) {
    for (int seed : {3, 4}) {
        fs::remove_all(Scratch("prefs"));
        auto r = Play("wait 600\nexpect RewardView\ntap BTN_MAIN_MENU\nexpect VersusView\n",
                      "--battle --mode versus --demo --p1-level 1 --level 15 --seed " + std::to_string(seed));
        EXPECT_EQ(r.status, 0) << "seed " << seed << "\n" << r.output;
    }
    fs::remove_all(Scratch("prefs"));
}

// In a fight the device's back key pauses; on the pause page it closes a dialog first, then resumes.
TEST(MenuFlowTest, TheBackKeyPausesTheFightClosesTheSettingsOverItAndResumes) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play(R"(wait 12
key Escape
expect PauseView
key Escape
expect EmptyView
key Escape
expect PauseView
tap BTN_SETTING
expect SettingDialog
key Escape
expect PauseView
tap RESUME
expect EmptyView
)",
                  "--battle");
    EXPECT_EQ(r.status, 0) << r.output;
    fs::remove_all(Scratch("prefs"));
}

// A full-screen video has the device: keys pressed while it plays (the back key, the menus' arrows and
// Enter) do not reach the menu under it, which is the way the player left it when the video ends.
TEST(MenuFlowTest, KeysPressedDuringAVideoDoNotReachTheMenuUnderIt) {
    fs::remove_all(Scratch("prefs"));
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = SavedMoney();
    r = Play(R"(expect MenuView
wait 2
tap BTN_FREE_MONEY
expect FreeMoneyDialog
tap WATCH
wait 1
key Down
key Return
key Escape
wait 7
expect MenuView
)");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedMoney(), start + 200) << "the watched video pays its 200 Kroni";
    fs::remove_all(Scratch("prefs"));
}

// The daily login opened before a video has loaded says it cannot collect, and offers the collection as soon
// as one loads; the point collected is kept, and a restart the same day finds it collected.
TEST(MenuFlowTest, TheDailyLoginOffersItsVideoOnceItLoadsAndCountsOneBallADay) {
    fs::remove_all(Scratch("prefs"));
    // Videos take 6 s to load with --ads slow: the dialog opens on a menu that has none ready, and the tap
    // waits for the button to take it.
    auto r = Play(R"(expect MenuView
tap BTN_DAILY
expect DailyLoginDialog
tap COLLECT BALL
wait 8
tap BTN_CLOSE
expect MenuView
)",
                  "--ads slow");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedInt("totalLoginDay"), 1);
    r = Play(
        "wait 2\ntap BTN_DAILY\nexpect DailyLoginDialog\ntap COLLECTED TODAY\nwait 2\ntap COLLECT BALL\n");
    EXPECT_EQ(r.status, 4) << "the same day's point is offered twice: " << r.output;
    EXPECT_EQ(SavedInt("totalLoginDay"), 1);
    fs::remove_all(Scratch("prefs"));
}

// The update prompt comes 3 s after the start; a question the player opened before it (the quit question)
// keeps the one yes/no box until it is answered, and the prompt follows, closed by its own LATER.
TEST(MenuFlowTest, AStorePromptWaitsForTheQuestionThePlayerHasOpen) {
    fs::remove_all(Scratch("prefs"));
    const std::string config = Scratch("remote.json");
    {
        std::ofstream out(config);
        out << R"({"Version": "99.0.0", "UpdateNote": "A new stage"})";
    }
    auto r = Play(R"(expect MenuView
key Escape
expect YesNoDialog
wait 3
tap NO
tap LATER
expect MenuView
tap FIGHTER SHOP
expect ShopView
)",
                  "--remote-config " + config);
    EXPECT_EQ(r.status, 0) << r.output;
    fs::remove(config);
    fs::remove_all(Scratch("prefs"));
}
