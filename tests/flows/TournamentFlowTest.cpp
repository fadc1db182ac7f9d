// A whole tournament through the real binary: menu, fighter choice, three fights played by the autopilot,
// each claimed, to the champion; the save and the bracket read back with --save-dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowRun.h"

namespace fs = std::filesystem;

namespace {
using flow::Play;
using flow::SaveDump;
using flow::Scratch;
} // namespace

TEST(TournamentFlowTest, AWholeTournamentFromTheFighterChoiceToTheChampionIsPaidAndSaved) {
    fs::remove_all(Scratch("prefs"));
    // A new game owns the eight free fighters: the player's and seven rivals.
    auto r = Play("expect MenuView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json before = SaveDump();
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

    nlohmann::json after = SaveDump();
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

TEST(TournamentFlowTest, AClaimedWinStaysWonWhenTheGameClosesBeforeThePageLeaves) {
    fs::remove_all(Scratch("prefs"));
    // The game closes half a second after CLAIM, while the coins still fly.
    auto r = Play("expect MenuView\ntap TOURNAMENT\ntap NEW TOURNAMENT\ntap START\ntap FIGHT\nwait 240\n"
                  "expect RewardView\ntap CLAIM\nwait 0.5\n",
                  "--demo --p1-level 15 --seed 5");
    ASSERT_EQ(r.status, 0) << r.output;
    // Coming back: the bracket waits in the semi-finals, not ended as an abandoned match.
    r = Play("expect MenuView\ntap TOURNAMENT\nexpect TournamentView\n");
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json after = SaveDump();
    EXPECT_EQ(after["save"]["money"], 100);
    const nlohmann::json& bracket = after["protected"]["TOURNAMENT_DATA"];
    ASSERT_TRUE(bracket.is_object()) << after.dump();
    EXPECT_EQ(bracket["currentRound"], 1);
    EXPECT_EQ(bracket["startedAMatch"], false);
    EXPECT_EQ(bracket["warriorList"][0]["currentRound"], 1) << "the won match is still won";
    fs::remove_all(Scratch("prefs"));
}
