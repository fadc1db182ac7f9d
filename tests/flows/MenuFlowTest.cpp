// The menus through the real binary, driven by UI scripts (--headless --input-script).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Run {
    int status = -1;
    std::string output;
};

std::string Scratch(const std::string& name) {
    return (fs::temp_directory_path() /
            ("vaeloria-menuflow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name))
        .string();
}

// Runs the game headless on `script` (written to a scratch file) with extra arguments.
Run Play(const std::string& script, const std::string& args = "") {
    std::string path = Scratch("script.txt");
    std::ofstream(path) << script;
    std::string cmd = std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") + " " +
                      args + " --input-script " + path + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove(path);
    return r;
}
} // namespace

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

    std::string cmd =
        std::string(VAELORIA_BINARY) + " --headless --input-script /nonexistent/script.txt 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int raw = pclose(p);
    EXPECT_EQ(WEXITSTATUS(raw), 2) << out;
    EXPECT_NE(out.find("cannot open"), std::string::npos) << out;
}

namespace {
// Everything --save-dump prints for the scratch data folder.
std::string SaveDump() {
    std::string cmd = std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") +
                      " --save-dump 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// A number of the saved record in the scratch data folder.
int SavedInt(const std::string& key) {
    const std::string out = SaveDump();
    size_t at = out.find("\"" + key + "\"");
    if (at == std::string::npos) return -1;
    at = out.find(':', at);
    return std::atoi(out.c_str() + at + 1);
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
    r = Play(R"(expect MenuView
tap PLAY
expect SelectModeView
tap GO!
expect VersusView
tap ORRIN STONE
tap NEXT
tap MIRA VALE
# the stage strip opens on the drawn stage (seed 3: the canyon); its neighbour is in view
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
    std::string dump = SaveDump();
    EXPECT_NE(dump.find("\"SoundOn\":0"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"NotifyAvaiable\":0"), std::string::npos) << dump;
    fs::remove_all(Scratch("prefs"));
}
