// The battle's set-up, intro and opening, frame by frame, against the battle's timeline.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/Hub.h"
#include "tests/game/battle/BattleTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
constexpr int SEC = engine::Time::STEPS_PER_SECOND;
}

TEST(BattleSetupTest, SetUpRunsOneStepPerFrameThenTheIntroWaits) {
    BattleScope b;
    // The result is not checked here: if the intro never comes, the frame checks below fail and
    // print the whole timeline through the trace.
    b.StepUntil([&] { return b.timeline.FrameOf("P2 INTRO") >= 0; });
    const Timeline& t = b.timeline;
    SCOPED_TRACE(t.Dump());
    // Frame 0 is the first step after the scene was built. From here each set-up stage takes one
    // frame, up to the PREPARE pose in frame 6, which the later times count from.
    EXPECT_EQ(t.FrameOf("POOL on"), 0);
    EXPECT_EQ(t.FrameOf("STAGE on"), 1);
    EXPECT_EQ(t.FrameOf("CAMERA_ORTHOGRAPHIC"), 2);
    EXPECT_EQ(t.FrameOf("P1 init Kael Storm"), 3);
    EXPECT_EQ(t.FrameOf("P2 init Mira Vale"), 4);
    EXPECT_EQ(t.FrameOf("CAMERA_TARGETS"), 5);
    EXPECT_EQ(t.FrameOf("P1 PREPARE"), 6);
    EXPECT_EQ(t.FrameOf("P2 PREPARE"), 6);
    // The camera shows the top bar when it gets its targets; +0.5 s: cover away, HUD and controls hidden;
    // +1.5 s: both intros, player first.
#if __has_include("game/battle/CameraRig.h")
    EXPECT_EQ(t.FrameOf("TOPBAR on"), 5);
    EXPECT_EQ(t.FrameOf("TOPBAR off"), 6 + SEC / 2);
#else
    // FrameOf gives -1 for something that was never logged.
    EXPECT_EQ(t.FrameOf("TOPBAR on"), -1) << "hidden through loading";
#endif
    EXPECT_EQ(t.FrameOf("CONTROLS_HIDE"), 6 + SEC / 2);
    EXPECT_EQ(t.FrameOf("P1 INTRO"), 6 + SEC * 3 / 2);
    // Both intros fall in the same frame, so frame numbers cannot tell which came first. The order
    // of the log can.
    EXPECT_EQ(t.Order({"P1 INTRO", "P2 INTRO"}), (std::vector<std::string>{"P1 INTRO", "P2 INTRO"}));
    EXPECT_EQ(t.FrameOf("P2 INTRO"), 6 + SEC * 3 / 2);

    EXPECT_EQ(b.p1()->opponent.Get(), b.p2());
    EXPECT_EQ(b.p2()->opponent.Get(), b.p1());
    EXPECT_NE(b.engine.Service<engine::PoolManager>().Find("InGameEffect"), nullptr)
        << "effects find their pool under the pool object's name without \"Pool\"";
    EXPECT_EQ(b.gui()->p1Hub->TXT_NAME->text(), "Kael Storm");
    EXPECT_EQ(b.gui()->p2Hub->TXT_NAME->text(), "Mira Vale");
    EXPECT_EQ(b.gui()->p1Hub->IMG_AVATAR->sprite, "sprites/avatars/kael.svg");
    EXPECT_EQ(b.gui()->p2Hub->IMG_AVATAR->sprite, "sprites/avatars/mira.svg");
}

TEST(BattleSetupTest, OpeningStartsWhenTheLaterIntroEndsAndReleasesBothFighters) {
    BattleOptions o;
    o.p1.introSeconds = 2.0f; // the player's intro is the longer one here
    o.p2.introSeconds = 1.0f;
    BattleScope b(o);
    b.StepUntil([&] { return b.timeline.FrameOf("P2 IDLE") >= 0; });
    const Timeline& t = b.timeline;
    SCOPED_TRACE(t.Dump());
    const int intro = t.FrameOf("P1 INTRO");
    EXPECT_EQ(t.FrameOf("P2 intro ended"), intro + 1 * SEC);
    EXPECT_EQ(t.Count("SOUND_READY"), 1) << "the earlier intro's call does not start the fight";
    const int F = t.FrameOf("P1 intro ended");
    ASSERT_EQ(F, intro + 2 * SEC);
    EXPECT_EQ(t.FrameOf("SOUND_READY"), F);
    // The last showing is the one that counts, because the bar may already have been up once
    // during loading.
    EXPECT_EQ(t.LastFrameOf("TOPBAR on"), F);
    // The product is taken before the division, since 3 / 10 alone would be 0 in whole numbers. At
    // 60 steps a second the banner comes on at F + 18 and goes off two seconds later at F + 138,
    // the frame in which the fight banner starts.
    EXPECT_EQ(t.FrameOf("READY_BANNER on"), F + SEC * 3 / 10);
    EXPECT_EQ(t.FrameOf("READY_BANNER off"), F + SEC * 23 / 10);
    EXPECT_EQ(t.FrameOf("CONTROLS_SHOW"), F + SEC * 18 / 10);
    EXPECT_EQ(t.FrameOf("SOUND_FIGHT"), F + SEC * 23 / 10);
    EXPECT_EQ(t.FrameOf("FIGHT_BANNER on"), F + SEC * 23 / 10);
    EXPECT_EQ(t.FrameOf("FIGHT_BANNER off"), F + SEC * 43 / 10);
    EXPECT_EQ(t.FrameOf("PAUSE_BTN on"), F + SEC * 43 / 10);
    EXPECT_EQ(t.Order({"P1 IDLE", "P2 IDLE"}), (std::vector<std::string>{"P1 IDLE", "P2 IDLE"}));
    // The fighters are released in the frame in which the fight banner goes away: 2.3 s plus its
    // own two seconds, or F + 258.
    EXPECT_EQ(t.FrameOf("P1 IDLE"), F + SEC * 43 / 10);
    EXPECT_TRUE(b.manager()->fightStarted());
    EXPECT_TRUE(b.manager()->setupDone());

    // A late extra call changes nothing: the fight starts exactly once.
    b.manager()->StartFight();
    b.StepFrames(10);
    EXPECT_EQ(t.Count("SOUND_READY"), 1);
}

TEST(BattleSetupTest, StartFightWaitsForBothFighters) {
    BattleScope b;
    b.StepUntil([&] { return b.timeline.FrameOf("P1 intro ended") >= 0; });
    // Player 1 has already made this call at the end of its own intro. A second one from the same
    // side must not stand in for the missing fighter, so readiness counts and not the number of
    // calls.
    b.manager()->StartFight();
    b.StepFrames(3);
    EXPECT_FALSE(b.manager()->fightStarted());
    EXPECT_EQ(b.timeline.Count("SOUND_READY"), 0);
}

TEST(BattleSetupTest, CameraTypeOneIsOrthographicEveryOtherPerspective) {
#if __has_include("game/fighter/MapInfo.h")
    for (int type : {0, 1}) {
        BattleOptions o;
        o.cameraType = type;
        BattleScope b(o);
        // Four steps cover frames 0 to 3, enough to pass frame 2, in which the camera mode is set.
        b.StepFrames(4);
        EXPECT_EQ(b.timeline.FrameOf(type == 1 ? "CAMERA_ORTHOGRAPHIC" : "CAMERA_PERSPECTIVE"), 2) << type;
        EXPECT_TRUE(b.manager()->camControl) << type;
    }
#else
    GTEST_SKIP() << "the stage data is not part of this build";
#endif
}

TEST(BattleSetupTest, FightersStandOnTheStageSpawnPoints) {
#if __has_include("game/fighter/MapInfo.h")
    BattleScope b;
    b.StepFrames(6);
    // The two values are the x positions of the spawn points that the test stage places at -300
    // and 300.
    EXPECT_FLOAT_EQ(b.p1()->transform().position().x, -300);
    EXPECT_FLOAT_EQ(b.p2()->transform().position().x, 300);
#else
    GTEST_SKIP() << "the stage data is not part of this build";
#endif
}

TEST(BattleSetupTest, MissingStageRowStopsTheBattleWithOneLine) {
    BattleOptions o;
    // Leaves the stage table empty while the game still asks for stage 1.
    o.withStageRow = false;
    BattleScope b(o);
    b.StepFrames(10);
    EXPECT_TRUE(b.log.Contains("[InGameManager] stage id 1 is not in DataTable/ConfigBattleMap"));
    EXPECT_NE(b.engine.exitStatus(), 0);
    // Player 1 would be set up in frame 3, so ten steps are long enough to show that it never
    // happens.
    EXPECT_EQ(b.timeline.FrameOf("P1 init Kael Storm"), -1) << "nothing is built after the fault";
}
