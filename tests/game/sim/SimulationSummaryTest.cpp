/*
 * Feeds hand-made battle results to the summary and checks its counts, medians and JSON text,
 * first empty and then after four battles.
 */
#include <gtest/gtest.h>

#include "game/sim/SimulationSummary.h"

using namespace vaeloria;

namespace {
BattleResult Outcome(const char* winner, int p1, int p2) {
    BattleResult r;
    r.found = true;
    r.winner = winner;
    // Any winner's name makes the battle a knockout.
    r.ko = *winner != 0;
    r.p1_hp = p1;
    r.p2_hp = p2;
    return r;
}
} // namespace

TEST(SimulationSummaryTest, CountsSidesAndStalematesAndTakesMedians) {
    SimulationSummary s;
    EXPECT_EQ(s.ToJson(), "{\"summary\": {\"battles\":0,\"player_wins\":0,\"npc_wins\":0,\"stalemates\":0,"
                          "\"median_seconds\":0.0,\"median_hp_left\":0}}");
    // Lengths are given in frames, 60 to the second: 60 * 40 is 40 s.
    s.Add(Outcome("player", 900, 0), 60 * 40);
    s.Add(Outcome("npc", 0, 300), 60 * 90);
    s.Add(Outcome("", 2000, 1500), 60 * 600); // a stalemate: no winner, no health counted
    s.Add(Outcome("player", 100, 0), 60 * 60);
    EXPECT_EQ(s.battles(), 4);
    EXPECT_EQ(s.playerWins(), 2);
    EXPECT_EQ(s.npcWins(), 1);
    EXPECT_EQ(s.stalemates(), 1);
    // With four lengths the median is the mean of the middle two, (60 + 90) / 2.
    EXPECT_DOUBLE_EQ(s.medianSeconds(), 75.0); // 40 60 | 90 600
    EXPECT_DOUBLE_EQ(s.medianHpLeft(), 300.0); // the winners' 100 300 900
    EXPECT_EQ(s.ToJson(), "{\"summary\": {\"battles\":4,\"player_wins\":2,\"npc_wins\":1,\"stalemates\":1,"
                          "\"median_seconds\":75.0,\"median_hp_left\":300}}");
}
