// The boss and challenge ladders through the real binary: the menus to a fight played by the autopilot
// (--demo), the result page, back to the ladder, and the progression read back with --save-dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
struct Run {
    int status = -1;
    std::string output;
};

std::string Scratch(const std::string& name) {
    return (fs::temp_directory_path() /
            ("vaeloria-ladderflow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name))
        .string();
}

Run Command(const std::string& args) {
    std::string cmd =
        std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") + " " + args + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

Run Play(const std::string& script, const std::string& args = "") {
    std::string path = Scratch("script.txt");
    std::ofstream(path) << script;
    Run r = Command(args + " --input-script " + path);
    fs::remove(path);
    return r;
}

// The decrypted save record of the scratch data folder.
nlohmann::json SavedGame() {
    std::string cmd = std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") +
                      " --save-dump 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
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
                  "--demo --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json after = SavedGame();
    EXPECT_EQ(after["challengesID"], 1);
    EXPECT_EQ(after["money"].get<int>(), fresh["money"].get<int>() + 300) << "the first rung pays 300";
}
