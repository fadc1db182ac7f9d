/*
 * Fires the plain blast, the big ball, the charged blast and the push wave between two linked
 * probe fighters and checks flight, hits and despawning. Each case takes a skill from the pool
 * through Fire, which also initialises it, steps the engine frame by frame, then reads the hits
 * recorded by the struck fighter, the skill's own fields and whether the pool still counts it as
 * spawned. The fixture sets both fighters on one line and runs the clock forward before a case
 * starts. Expected distances and times are worked out at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiBlastBig.h"
#include "game/skills/KiBlastSpecial.h"
#include "game/skills/KiPush.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// The fighters differ in body layer (8 and 9) and in base damage (12 and 7), so a recorded hit
// shows whose skill caused it. Tests that need a free flight path move b away first.
struct BlastTest : ::testing::Test {
    engine::Engine engine;
    SkillWorld world{engine};
    SkillFighter a{"A", {0, 0, 0}, true, 8, "kael", 12};
    SkillFighter b{"B", {300, 0, 0}, false, 9, "dorn", 7};

    void SetUp() override {
        Link(a, b);
        engine.StepFrames(20); // past the first 0.15 s of game time, so multi-hit gaps start clean
    }
    // Angle in degrees of the line between two points, from atan2, so between -180 and 180.
    // Callers subtract headings from it without wrapping, which works for targets up and to the
    // right: from the origin to (700, 250) it is about 19.7.
    static float Bearing(engine::Vector3 from, engine::Vector3 to) {
        return std::atan2(to.y - from.y, to.x - from.x) * engine::RAD2DEG;
    }
};

TEST_F(BlastTest, ArcZeroFliesStraightAlongItsLaunchDirection) {
    b.root->transform().localPosition = {400, 300, 0}; // off the line: the blast must not home in
    // The first argument is the arc, the second says whether the skill is live at once; with false
    // it waits for OnActiveSkill.
    SpawnSkillData data(0, true);
    auto* blast = a.Fire<KiBlast>("Skills/ki_blast", {0, 40, 0}, {1, 0, 0}, &data);
    ASSERT_NE(blast, nullptr);
    engine.StepFrames(30);
    EXPECT_NEAR(blast->transform().position().y, 40, 1e-3);
    // 500 units/s for 30 frames is half a second, so 250 units.
    EXPECT_NEAR(blast->transform().position().x, 500.0f * 30 / 60, 1e-2);
}

// The homing curve: the heading is (bearing to the launch target) - angle, and angle runs to 0 by a step
// that grows 0.5 each frame; once angle is 0 the last heading is kept.
TEST_F(BlastTest, HomingCurveTurnsByTheStepSequenceThenHoldsItsHeading) {
    struct Case {
        float arc;
        std::vector<float> offsets; // bearing - heading on the first frames
    };
    // The offsets shrink by 0.5, 1 and 1.5. The next step of 2 would carry the first case from 1
    // past 0 and brings the second from -2 to exactly 0, so both overshoot and exact landing are
    // covered, one for each sign.
    for (const Case& c : {Case{4, {4, 3.5f, 2.5f, 1}}, Case{-5, {-5, -4.5f, -3.5f, -2}}}) {
        SCOPED_TRACE(c.arc);
        b.root->transform().localPosition = {700, 250, 0};
        SpawnSkillData data(c.arc, true);
        auto* blast = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0}, &data);
        ASSERT_NE(blast, nullptr);
        for (float expected : c.offsets) {
            // The bearing is taken before the step because the frame's heading is worked out from
            // where the blast stands before it moves.
            const float bearing = Bearing(blast->transform().position(), {700, 250, 0});
            engine.Step();
            EXPECT_NEAR(bearing - blast->transform().rotation(), expected, 1e-3);
        }
        EXPECT_EQ(blast->angle, 0.0f) << "the fifth step reaches 0";
        // One more frame passes with the angle at 0 before the heading is recorded; the five
        // frames after it must not change it.
        engine.Step();
        const float held = blast->transform().rotation();
        engine.StepFrames(5);
        EXPECT_NEAR(blast->transform().rotation(), held, 1e-4) << "no further turning";
        blast->GetDestroy();
    }
}

TEST_F(BlastTest, InitSkillResetsEveryPerShotFieldOfAReusedInstance) {
    b.root->transform().localPosition = {700, 250, 0};
    // Launched with an arc and unreleased, so the instance goes back to the pool with values that
    // differ from those of a plain shot.
    SpawnSkillData curved(4, false);
    auto* first = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0}, &curved);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsActivedSkill());
    engine.StepFrames(6);
    first->GetDestroy();
    // No spawn data this time: the shot must come out live and straight, with nothing left over
    // from the curved one.
    auto* again = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    // The checks below mean something only if this is the same object, so a different instance
    // stops the test here.
    ASSERT_EQ(again, first) << "the pool hands the same instance back";
    EXPECT_FALSE(again->endSkill);
    EXPECT_TRUE(again->IsActivedSkill());
    EXPECT_EQ(again->angle, 0.0f);
    EXPECT_EQ(again->arg_step, 0.0f);
    EXPECT_EQ(again->runTime, 0.0f);
    EXPECT_FALSE(again->arrived);
    // The target is the opponent's position at launch.
    EXPECT_EQ(again->target_posi, (engine::Vector3{700, 250, 0}));
    ASSERT_NE(again->hitData, nullptr);
    EXPECT_EQ(again->hitData->index, HitDataIndexName::KI_BLAST);
    // Bit 9 is b's body layer, which reaches the mask through the fighter's opMask; the skill
    // layer is in it too, so that blasts can meet other skills.
    EXPECT_EQ(again->targetMask & engine::LayerMask::Bit(9), engine::LayerMask::Bit(9));
    EXPECT_EQ(again->targetMask & engine::LayerMask::Bit(8), 0u) << "never its own fighter's body";
    EXPECT_NE(again->targetMask & engine::LayerMask::Bit(SKILL_LAYER), 0u);
}

TEST_F(BlastTest, HitsTheOpponentOnceWithItsOwnersDataAndSparksOnDespawn) {
    auto* blast = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    ASSERT_NE(blast, nullptr);
    // Counted before the hit, so that the later check measures only the spark this blast adds.
    const int sparksBefore = world.Pool().CountSpawned("Effects/hit_ki");
    // 300 units at 500 units/s take 36 frames at most, so the limit of 60 leaves room and still
    // ends the loop if the blast never despawns.
    for (int i = 0; i < 60 && world.Spawned(blast); ++i)
        engine.Step();
    ASSERT_EQ(b.fighter->hits.size(), 1u);
    EXPECT_EQ(b.fighter->hits[0].index, HitDataIndexName::KI_BLAST);
    EXPECT_EQ(b.fighter->hits[0].damage, 12.0f) << "the owner's damage_base";
    EXPECT_NEAR(b.fighter->hits[0].direction.x, 1, 1e-5);
    EXPECT_FALSE(world.Spawned(blast));
    EXPECT_EQ(world.Pool().CountSpawned("Effects/hit_ki"), sparksBefore + 1);
    EXPECT_TRUE(a.fighter->hits.empty());
}

TEST_F(BlastTest, EnemyBlastsCancelAndOwnBlastsPassThroughEachOther) {
    b.root->transform().localPosition = {0, 400, 0}; // out of the way
    auto* mine = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    auto* theirs = b.Fire<KiBlast>("Skills/ki_blast", {200, 0, 0}, {-1, 0, 0});
    // The two close in at 1000 units/s together, so the 200 units between them are gone after 12
    // frames.
    engine.StepFrames(20);
    EXPECT_FALSE(world.Spawned(mine));
    EXPECT_FALSE(world.Spawned(theirs));

    auto* one = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    auto* two = a.Fire<KiBlast>("Skills/ki_blast", {200, 0, 0}, {-1, 0, 0});
    engine.StepFrames(20); // they cross at about frame 12
    EXPECT_TRUE(world.Spawned(one));
    EXPECT_TRUE(world.Spawned(two));
    // After 20 frames each has flown about 167 units, which puts one near 167 and two near 33:
    // their order on the line is reversed.
    EXPECT_LT(two->transform().position().x, one->transform().position().x) << "they passed";
}

TEST_F(BlastTest, StageEndsItAndAnUnknownColliderEndsItWithoutDamage) {
    auto* wall = engine::GameObject::Create("wall");
    wall->tag = BaseSkill::MAP_TAG;
    wall->layer = SKILL_LAYER; // any layer in the mask; the tag decides
    wall->transform().localPosition = {100, 0, 0};
    wall->AddComponent<engine::BoxCollider2D>()->size = {10, 200};
    auto* blast = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    // Unhindered, the blast would be at about 167 by now, well past the wall at 100.
    engine.StepFrames(20);
    EXPECT_FALSE(world.Spawned(blast));
    EXPECT_TRUE(b.fighter->hits.empty());

    // The same wall without the stage tag takes the branch for colliders the blast doesn't
    // recognise.
    wall->tag = "Untagged";
    auto* other = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    engine.StepFrames(20);
    EXPECT_FALSE(world.Spawned(other));
    // A despawned instance stays in the pool, so its last position can still be read; it shows the
    // blast ended at the wall.
    EXPECT_LT(other->transform().position().x, 100.0f);
    EXPECT_TRUE(b.fighter->hits.empty());
}

TEST_F(BlastTest, EndsAfterItsLifetimeAndFreezesWhilePaused) {
    b.root->transform().localPosition = {0, 400, 0};
    auto* blast = a.Fire<KiBlast>("Skills/ki_blast", {0, 0, 0}, {1, 0, 0});
    InGameManager::PauseGame(true);
    engine.StepFrames(30);
    EXPECT_EQ(blast->transform().position().x, 0.0f);
    // Pausing is switched through static calls, so it is undone here before the lifetime is
    // measured.
    InGameManager::PauseGame(false);
    // The lifetime is 5 s, or 300 running frames: after 298 the blast is still there, after 302 it
    // is gone. The 30 paused frames must not count, or it would already be missing at the first
    // check.
    engine.StepFrames(5 * 60 - 2);
    EXPECT_TRUE(world.Spawned(blast));
    engine.StepFrames(4);
    EXPECT_FALSE(world.Spawned(blast));
}

TEST_F(BlastTest, MissingTemplateLogsOnceAndSpawnsNothing) {
    // The capture has to exist before the first Fire, since only that call logs the line.
    engine::LogCapture log;
    EXPECT_EQ(a.Fire<KiBlast>("Skills/no_such_blast", {0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(a.Fire<KiBlast>("Skills/no_such_blast", {0, 0, 0}, {1, 0, 0}), nullptr);
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.text.find("no_such_blast") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// ------------------------------------------------------------------------------------------- big ball

TEST_F(BlastTest, BigBallGrindsFourNormalHitsThenTheEndHit) {
    auto* ball = a.Fire<KiBlastBig>("Skills/big_ki_ball", {0, 0, 0}, {1, 0, 0});
    ASSERT_NE(ball, nullptr);
    // Three seconds cover the flight, the whole grind and the despawn, so the hit list is complete
    // when it is read.
    engine.StepFrames(3 * 60);
    ASSERT_EQ(b.fighter->hits.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.fighter->hits[i].index, HitDataIndexName::SPECIAL_SKILL_NORMAL);
    EXPECT_EQ(b.fighter->hits[4].index, HitDataIndexName::SPECIAL_SKILL_END);
    // Compares neighbouring normal hits only; the end hit has its own, shorter minimum gap of 0.1
    // s, checked below.
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(b.fighter->hits[i].time - b.fighter->hits[i - 1].time, 0.15f);
    EXPECT_GT(b.fighter->hits[4].time - b.fighter->hits[3].time, 0.1f);
    EXPECT_FALSE(world.Spawned(ball));
    EXPECT_EQ(a.fighter->sounds.back(), SoundIndex::BALL_EXPLOSION);
}

TEST_F(BlastTest, BigBallSlowsOnceItHits) {
    auto* ball = a.Fire<KiBlastBig>("Skills/big_ki_ball", {0, 0, 0}, {1, 0, 0});
    // Ends on the first recorded hit, so b has to stay on the ball's line.
    while (b.fighter->hits.empty())
        engine.Step();
    EXPECT_EQ(ball->currentSpd, KiBlastBig::GRIND_SPEED);
    const float x = ball->transform().position().x;
    engine.Step();
    EXPECT_NEAR(ball->transform().position().x - x, KiBlastBig::GRIND_SPEED / 60, 1e-3);
}

TEST_F(BlastTest, BigBallThatStrikesABeamStopsAndLeavesOneSecondLater) {
    b.root->transform().localPosition = {0, 400, 0};
    auto* beam = b.Fire<KiBeam>("Skills/ki_beam", {160, 0, 0}, {-1, 0, 0});
    ASSERT_NE(beam, nullptr);
    auto* ball = a.Fire<KiBlastBig>("Skills/big_ki_ball", {0, 0, 0}, {1, 0, 0});
    // Fire has already run InitSkill with b straight above, so the direction is set again
    // afterwards; the ball must fly right to meet the beam.
    ball->transform().SetRight({1, 0, 0});
    while (!ball->endSkill)
        engine.Step();
    EXPECT_TRUE(beam->endSkill) << "the beam was told";
    EXPECT_TRUE(beam->BEAM_FIGHT_OBJ->activeSelf());
    const engine::Vector3 at = ball->transform().position();
    // 54 frames are 0.9 s, still inside the one-second wait; the 8 after them bring it to about
    // 1.03 s, just past it.
    engine.StepFrames(54);
    EXPECT_TRUE(world.Spawned(ball));
    EXPECT_EQ(ball->transform().position(), at);
    engine.StepFrames(8);
    EXPECT_FALSE(world.Spawned(ball));
}

// ------------------------------------------------------------------------------------- charged blast

TEST_F(BlastTest, ChargedBlastGrowsWhileWaitingAndNeverMovesOrHitsBeforeRelease) {
    SpawnSkillData waiting(0, false);
    auto* shot = a.Fire<KiBlastSpecial>("Skills/charged_blast", {250, 0, 0}, {1, 0, 0}, &waiting);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform().localScale.x, 0.1f, 1e-4);
    engine.StepFrames(90); // touching B's box the whole time
    EXPECT_EQ(shot->transform().position(), (engine::Vector3{250, 0, 0}));
    EXPECT_TRUE(b.fighter->hits.empty());
    EXPECT_NEAR(shot->transform().localScale.x, 1.0f, 1e-4);

    // b now stands directly above the shot, so an aim taken at release points straight up, giving
    // a right vector with y = 1. A direction kept from launch would still be (1, 0).
    b.root->transform().localPosition = {250, 200, 0}; // moved: the release re-aims
    shot->OnActiveSkill(true);
    EXPECT_NEAR(shot->transform().right().y, 1, 1e-4);
    engine.StepFrames(40);
    ASSERT_EQ(b.fighter->hits.size(), 1u);
    // The shot has despawned, but its fields stay readable until the instance is launched again.
    EXPECT_EQ(b.fighter->hits[0].index, shot->hitDataName);
    EXPECT_FALSE(world.Spawned(shot));
}

// ----------------------------------------------------------------------------------------- push wave

TEST_F(BlastTest, PushWaveDealsMaxHitNumberContactHitsThenOneEndHit) {
    auto* wave = a.Fire<KiPush>("Skills/combo_brakk", {100, 0, 0}, {1, 0, 0});
    ASSERT_NE(wave, nullptr);
    engine.StepFrames(3 * 60);
    // The limit comes from the template, so the expected total is read from the wave: its contact
    // hits plus the single end hit.
    ASSERT_EQ(int(b.fighter->hits.size()), wave->maxHitNumber + 1);
    EXPECT_EQ(b.fighter->Count(HitDataIndexName::KI_BEAM_CONTACT), wave->maxHitNumber);
    EXPECT_EQ(b.fighter->hits.back().index, HitDataIndexName::KI_BEAM_END);
    EXPECT_TRUE(wave->endSkill);
    EXPECT_TRUE(world.Spawned(wave)) << "its state destroys it";
    // No fighter state runs the wave here, so the test does the destroying itself.
    wave->GetDestroy();
    EXPECT_FALSE(world.Spawned(wave));
}

} // namespace
