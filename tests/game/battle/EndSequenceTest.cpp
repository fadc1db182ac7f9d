// The end of a battle: from the killing blow to the reward view, for a loser dying on the ground and in the
// air, with the winner landing before or after the KO banner leaves.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/battle/BattleTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
constexpr int SEC = engine::Time::STEPS_PER_SECOND;

// Plays a battle to the fight, lets `loser` take a killing blow 20 frames later and runs to the reward view.
struct Ending {
    BattleScope b;
    int D = -1; // the killing blow's frame
    Ending(BattleOptions o, bool npcLoses) : b(o) {
        b.StepUntil([&] { return b.manager()->fightStarted() && b.timeline.FrameOf("P2 IDLE") >= 0; });
        TimelineFighter* loser = npcLoses ? b.p2() : b.p1();
        loser->dieAtFrame = engine::Time::frameCount + 20;
        EXPECT_TRUE(b.StepUntil([&] { return b.timeline.FrameOf("REWARD_VIEW on") >= 0; }))
            << b.timeline.Dump();
        D = b.timeline.FrameOf(std::string(npcLoses ? "P2" : "P1") + " died");
    }
};
} // namespace

struct EndCase {
    const char* name;
    bool npcLoses;
    int deathFall; // frames the loser falls before landing
    int winFall;   // frames the winner needs to stand on the ground once in its win state
};

class EndSequenceTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndSequenceTest, KoCameraAndRewardFollowTheLandings) {
    const EndCase c = GetParam();
    BattleOptions o;
    (c.npcLoses ? o.p2 : o.p1).deathFallFrames = c.deathFall;
    (c.npcLoses ? o.p1 : o.p2).winFallFrames = c.winFall;
    Ending e(o, c.npcLoses);
    const Timeline& t = e.b.timeline;
    SCOPED_TRACE(t.Dump());
    const std::string loser = c.npcLoses ? "P2" : "P1", winner = c.npcLoses ? "P1" : "P2";
    const int D = e.D;
    ASSERT_GE(D, 0);

    // At the blow: HUD and controls away, the camera on the loser, the end-of-fight banner up.
    EXPECT_EQ(t.LastFrameOf("TOPBAR off"), D);
    EXPECT_EQ(t.LastFrameOf("CONTROLS_HIDE"), D);
    EXPECT_EQ(t.FrameOf("PAUSE_BTN off"), D);
    EXPECT_EQ(t.FrameOf(c.npcLoses ? "CAMERA_END_P2" : "CAMERA_END_P1"), D);
    EXPECT_EQ(t.FrameOf("END_FIGHT on"), D);

    const int L = t.FrameOf(loser + " landed dead");
    EXPECT_EQ(L, D + c.deathFall);
    // The sequence looks once per frame, after the fighters' updates: a landing during a fall is seen in its
    // own frame, a landing in the frame of the blow (the sequence began waiting then) at the next look.
    const int seenDead = L + (c.deathFall == 0 ? 1 : 0);
    EXPECT_EQ(t.FrameOf("END_FIGHT off"), seenDead);
    const int K = t.FrameOf("KO on");
    EXPECT_EQ(K, seenDead + SEC) << "1 s after the landing is seen, never before the landing";
    EXPECT_EQ(t.FrameOf("SOUND_KO"), K);
    EXPECT_EQ(t.FrameOf(loser + " dead colour"), K);
    EXPECT_EQ(t.FrameOf("KO off"), K + 2 * SEC);
    EXPECT_EQ(t.FrameOf(c.npcLoses ? "CAMERA_END_P1" : "CAMERA_END_P2"), K + 2 * SEC);
    EXPECT_EQ(t.FrameOf(winner + " WIN_STATE"), L + 3 * SEC);

    const int G = t.FrameOf(winner + " won on ground");
    EXPECT_EQ(G, L + 3 * SEC + c.winFall);
    // Standing on landing in the win state's entry (a delayed call, after the looks of that frame) is seen
    // next frame; standing after a fall in the fighter's update, that frame; never before the KO leaves.
    const int seen = std::max(G + (c.winFall == 0 ? 1 : 0), K + 2 * SEC);
    EXPECT_EQ(t.FrameOf("MUSIC_FADE"), seen + SEC);
    EXPECT_EQ(t.FrameOf("INTERSTITIAL"), seen + SEC + SEC / 2);
    EXPECT_EQ(t.FrameOf("REWARD_VIEW on"), seen + 2 * SEC);
    EXPECT_EQ(t.FrameOf("BLUR on"), seen + 2 * SEC);

    EXPECT_EQ(t.Order({"END_FIGHT on", "END_FIGHT off", "KO on", "KO off", "MUSIC_FADE", "INTERSTITIAL",
                       "REWARD_VIEW on"}),
              (std::vector<std::string>{"END_FIGHT on", "END_FIGHT off", "KO on", "KO off", "MUSIC_FADE",
                                        "INTERSTITIAL", "REWARD_VIEW on"}));
    EXPECT_EQ(t.Count("KO on"), 1);
}

INSTANTIATE_TEST_SUITE_P(Landings, EndSequenceTest,
                         ::testing::Values(EndCase{"NpcDiesOnTheGround", true, 0, 0},
                                           EndCase{"NpcDiesInTheAir", true, 150, 0},
                                           EndCase{"PlayerDiesInTheAirWinnerLandsLate", false, 45, 200},
                                           EndCase{"PlayerDiesOnTheGroundWinnerAirborne", false, 0, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndSequenceOnceTest, ASecondDeathDoesNotRestartTheSequence) {
    BattleScope b;
    b.StepUntil([&] { return b.timeline.FrameOf("P2 IDLE") >= 0; });
    b.p2()->dieAtFrame = engine::Time::frameCount + 5;
    b.p1()->dieAtFrame = engine::Time::frameCount + 5; // a double knock-out in the same frame
    b.StepUntil([&] { return b.timeline.FrameOf("REWARD_VIEW on") >= 0; });
    const Timeline& t = b.timeline;
    SCOPED_TRACE(t.Dump());
    EXPECT_EQ(t.Count("KO on"), 1);
    EXPECT_EQ(t.Count("MUSIC_FADE"), 1);
    EXPECT_EQ(t.Count("CAMERA_END_P1") + t.Count("CAMERA_END_P2"), 2) << "one loser shot, one winner shot";
}

TEST(EndSequenceOnceTest, CutInEndingAfterTheBlowKeepsThePauseButtonAway) {
    BattleScope b;
    b.StepUntil([&] { return b.timeline.FrameOf("P2 IDLE") >= 0; });
    b.manager()->SetEnemyDead();
    EXPECT_FALSE(b.gui()->pauseBtn->activeSelf());
    b.p1()->PauseGame(true);
    b.p1()->PauseGame(false); // a cut-in releasing its freeze
    EXPECT_FALSE(b.gui()->pauseBtn->activeSelf());
    EXPECT_FALSE(b.gui()->pauseButtonShown);
}
