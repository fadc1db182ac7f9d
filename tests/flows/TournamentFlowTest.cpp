// A whole tournament through the real binary: menu, fighter choice, three fights played by the autopilot,
// each claimed, to the champion; the save and the bracket read back with --save-dump.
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
            ("vaeloria-tourneyflow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name))
        .string();
}

Run Command(const std::string& args) {
    std::string cmd =
        std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") + " " + args;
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
    Run r = Command(args + " --input-script " + path + " 2>&1");
    fs::remove(path);
    return r;
}

nlohmann::json Dump() {
    Run r = Command("--save-dump 2>/dev/null");
    nlohmann::json j = nlohmann::json::parse(r.output, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}
} // namespace

TEST(TournamentFlowTest, AWholeTournamentFromTheFighterChoiceToTheChampionIsPaidAndSaved) {
    fs::remove_all(Scratch("prefs"));
    // A new game owns the eight free fighters: the player's and seven rivals.
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json before = Dump();
    ASSERT_TRUE(before["save"].is_object()) << before.dump();
    const int money = before["save"]["money"].get<int>();
    EXPECT_TRUE(before["protected"].is_object() && !before["protected"].contains("TOURNAMENT_DATA"));

    // Each fight: the autopilot plays until the reward page, which waits for the claim. Three fights run
    // past the twenty minutes a scripted run gets by default, hence --frames.
    const std::string fight = "tap FIGHT\nwait 240\nexpect RewardView\ntap CLAIM\nexpect TournamentView\n";
    r = Play("expect MenuView\n"
             "tap TOURNAMENT\n"
             "expect TournamentView\n"
             "tap NEW TOURNAMENT\n"
             "expect ArcadeView\n"
             "tap START\n"
             "expect TournamentView\n" +
                 fight + fight +
                 // The third win asks for a rating, as a question over the bracket.
                 "tap FIGHT\nwait 240\nexpect RewardView\ntap CLAIM\nexpect YesNoDialog\ntap LATER\n"
                 "expect TournamentView\n"
                 // Finished: only a new tournament is offered, and it opens the fighter choice again.
                 "tap NEW TOURNAMENT\n"
                 "expect ArcadeView\n",
             "--demo --p1-level 15 --seed 5 --frames 150000");
    ASSERT_EQ(r.status, 0) << r.output;

    nlohmann::json after = Dump();
    ASSERT_TRUE(after["save"].is_object()) << after.dump();
    EXPECT_EQ(after["save"]["totalPlayMatch"], 3);
    EXPECT_EQ(after["save"]["totalWinMatch"], 3);
    EXPECT_EQ(after["save"]["money"].get<int>(), money + 100 + 300 + 500);
    const nlohmann::json& bracket = after["protected"]["TOURNAMENT_DATA"];
    ASSERT_TRUE(bracket.is_object()) << after.dump();
    EXPECT_EQ(bracket["currentRound"], 3);
    EXPECT_EQ(bracket["startedAMatch"], false);
    ASSERT_EQ(bracket["warriorList"].size(), 8u);
    EXPECT_EQ(bracket["warriorList"][0]["warriorID"], 11000000) << "the first fighter of the list, chosen";
    EXPECT_EQ(bracket["warriorList"][0]["currentRound"], 3) << "the player is the champion";

    fs::remove_all(Scratch("prefs"));
}
