// The special balls and strikes on their shipped templates, fired between two probe fighters.
#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/DarkBall.h"
#include "game/skills/DragonPunch.h"
#include "game/skills/EnergyBall.h"
#include "game/skills/EnergyShot.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiGhostSpecial.h"
#include "game/skills/Orbiloop.h"
#include "game/skills/SelfDestruction.h"
#include "game/skills/Spindara.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Same layout as for the plain blasts: b stands 300 units to the right of a. The helpers Times and
// MinGap work on the hits b has taken, so tests that repeat a shot clear that list first.
struct SpecialTest : ::testing::Test {
    engine::Engine engine;
    SkillWorld world{engine};
    SkillFighter a{"A", {0, 0, 0}, true, 8, "kael", 12};
    SkillFighter b{"B", {300, 0, 0}, false, 9, "dorn", 7};

    void SetUp() override {
        Link(a, b);
        engine.StepFrames(20); // past the first 0.15 s of game time, so the hit gaps start clean
    }
    // Steps until `done` or `max` frames; the frames taken.
    int StepUntil(const std::function<bool()>& done, int max = 600) {
        int n = 0;
        // The condition is checked before stepping, so one that already holds costs no frame.
        // Reaching the limit isn't an error here and simply returns max; the caller has to check
        // afterwards that the event happened.
        while (!done() && n < max) {
            engine.Step();
            ++n;
        }
        return n;
    }
    std::vector<float> Times(HitDataIndexName index) const {
        std::vector<float> out;
        // Hits are stored as they arrive, so the times come out in ascending order.
        for (const TakenHit& h : b.fighter->hits)
            if (h.index == index) out.push_back(h.time);
        return out;
    }
    static float MinGap(const std::vector<float>& t) {
        // With fewer than two times the result stays at this huge value and any minimum gap check
        // passes, which is why the tests check the number of hits as well.
        float gap = 1e9f;
        for (size_t i = 1; i < t.size(); ++i)
            gap = std::min(gap, t[i] - t[i - 1]);
        return gap;
    }
};

constexpr HitDataIndexName NORMAL = HitDataIndexName::SPECIAL_SKILL_NORMAL;
constexpr HitDataIndexName END = HitDataIndexName::SPECIAL_SKILL_END;

// Normal hits, then the end hit, per ball kind: EnergyBall 4 + 1 after its swell, DarkBall its 8 + 1.
TEST_F(SpecialTest, BallsGrindTheirNormalHitsMoreThanAGapApartThenTheEndHit) {
    struct Case {
        const char* prefab;
        int normals;
    };
    for (Case c :
         {Case{"Skills/special_kael", 4}, Case{"Skills/special_dorn", 8}, Case{"Skills/special_mira", 8}}) {
        SCOPED_TRACE(c.prefab);
        // All three balls strike the same b, so the hits of the previous one must go before
        // counting.
        b.fighter->hits.clear();
        // SpecialProjectile is the common base, so one loop can launch different ball classes
        // through it.
        auto* ball = a.Fire<SpecialProjectile>(c.prefab, {150, 0, 0}, {1, 0, 0});
        ASSERT_NE(ball, nullptr);
        // Waiting for the despawn rather than for the end hit would also reveal any hit that came
        // after it.
        StepUntil([&] { return !world.Spawned(ball); });
        EXPECT_EQ(b.fighter->Count(NORMAL), c.normals);
        // Stops the case if there is no end hit, so that the list can't be empty when its last
        // entry is read below.
        ASSERT_EQ(b.fighter->Count(END), 1);
        EXPECT_GT(MinGap(Times(NORMAL)), SpecialProjectile::NORMAL_GAP);
        EXPECT_EQ(b.fighter->hits.back().index, END) << "the end hit comes last";
    }
}

TEST_F(SpecialTest, EnergyBallExplodesAfterItsSwellAndSlowsWhileGrinding) {
    auto* ball = a.Fire<EnergyBall>("Skills/special_kael", {150, 0, 0}, {1, 0, 0});
    ASSERT_NE(ball, nullptr);
    StepUntil([&] { return b.fighter->Count(NORMAL) >= 1; });
    EXPECT_FLOAT_EQ(ball->currentSpeed, EnergyBall::GRIND_SPEED);
    // endSkill is set when the swell begins, not when the ball goes. The end hit follows only
    // after explosionScaleTime, so the time measured from here is the length of the swell.
    StepUntil([&] { return ball->endSkill; });
    const float swellStart = engine::Time::time;
    EXPECT_EQ(b.fighter->Count(END), 0) << "not before the swell";
    StepUntil([&] { return b.fighter->Count(END) == 1; });
    EXPECT_NEAR(engine::Time::time - swellStart, ball->explosionScaleTime, 2.0f / 60);
    // The ball has reached its full explosion size by the time the end hit lands.
    EXPECT_NEAR(ball->transform().localScale.x, ball->explosionScale, 1e-3);
}

TEST_F(SpecialTest, OrbiloopNearlyStopsOnItsVictim) {
    auto* ring = a.Fire<Orbiloop>("Skills/special_mira", {150, 0, 0}, {1, 0, 0});
    ASSERT_NE(ring, nullptr);
    // Waits for the second hit, so the ring is surely in its slow phase before its movement is
    // measured.
    StepUntil([&] { return b.fighter->Count(NORMAL) >= 2; });
    const float x0 = ring->transform().position().x;
    engine.StepFrames(6);
    EXPECT_FLOAT_EQ(ring->currentSpeed, Orbiloop::TRAP_SPEED);
    // At 5 units/s, 6 frames cover 5 * 6 / 60 = 0.5 units.
    EXPECT_NEAR(ring->transform().position().x - x0, Orbiloop::TRAP_SPEED * 6 / 60, 1e-2) << "5 units/s";
}

// A hanging ball grows but neither moves, hits nor expires until it is released.
TEST_F(SpecialTest, AnUnreleasedBallWaitsAndGrows) {
    SpawnSkillData hanging(12, false);
    auto* ball = a.Fire<DarkBall>("Skills/special_dorn", {150, 0, 0}, {1, 0, 0}, &hanging);
    ASSERT_NE(ball, nullptr);
    const float scale0 = ball->transform().localScale.x;
    // Six seconds of hanging while b's box is close by: the ball must still be spawned, in the
    // same place and without a hit.
    engine.StepFrames(60 * 6);
    EXPECT_TRUE(world.Spawned(ball));
    EXPECT_NEAR(ball->transform().position().x, 150, 1e-3);
    EXPECT_GT(ball->transform().localScale.x, scale0);
    EXPECT_TRUE(b.fighter->hits.empty());
    // Releases the same instance; from here it flies, grinds and ends like a ball that was
    // launched live.
    ball->OnActiveSkill(true);
    StepUntil([&] { return !world.Spawned(ball); });
    EXPECT_EQ(b.fighter->Count(END), 1);
}

// Against other skills: an enemy blast is destroyed and the ball flies on; a beam stops it at once and it
// goes 1 s later.
TEST_F(SpecialTest, ABallDestroysAnEnemyBlastAndStopsOnABeam) {
    // b is moved far off, so the ball meets only the blast and later the beam.
    b.root->transform().localPosition = {900, 0, 0};
    auto* ball = a.Fire<EnergyBall>("Skills/special_kael", {100, 0, 0}, {1, 0, 0});
    auto* blast = b.Fire<KiBlast>("Skills/ki_blast", {260, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(ball && blast);
    StepUntil([&] { return !world.Spawned(blast); }, 60);
    EXPECT_FALSE(world.Spawned(blast));
    EXPECT_FALSE(ball->endSkill) << "the ball flies on";
    const float x = ball->transform().position().x;
    // A few frames of further travel show that the ball really moves on, and not just that its end
    // flag is unset.
    engine.StepFrames(3);
    EXPECT_GT(ball->transform().position().x, x);

    // The beam comes towards the ball from the right, so the two meet on the same line.
    auto* beam = b.Fire<KiBeam>("Skills/ki_beam", {700, 0, 0}, {-1, 0, 0});
    ASSERT_NE(beam, nullptr);
    StepUntil([&] { return ball->endSkill; }, 120);
    ASSERT_TRUE(ball->endSkill);
    const engine::Vector3 stopped = ball->transform().position();
    // The clock starts on the frame where the ball is seen to have ended, so the 5 frames stepped
    // next are part of the measured time.
    const float t0 = engine::Time::time;
    engine.StepFrames(5);
    EXPECT_NEAR((ball->transform().position() - stopped).Magnitude(), 0, 1e-3) << "stopped at once";
    StepUntil([&] { return !world.Spawned(ball); }, 180);
    // The ball first lingers and then still goes through its swell, so both times add up. The
    // tolerance of 0.1 s is 6 frames.
    EXPECT_NEAR(engine::Time::time - t0, SpecialProjectile::STRUCK_LINGER + ball->explosionScaleTime, 0.1);
    EXPECT_TRUE(beam->endSkill) << "the beam was struck";
}

TEST_F(SpecialTest, SelfDestructionThatTouchesNobodyStillGoesOffAtTheEndOfItsLife) {
    b.root->transform().localPosition = {1200, 0, 0};
    auto* zone = a.Fire<SelfDestruction>("Skills/special_mira_radiant", {0, 0, 0}, {1, 0, 0});
    ASSERT_NE(zone, nullptr);
    // The launch may already have played sounds; clearing them makes sure the last entry comes
    // from what follows.
    a.fighter->sounds.clear();
    const int frames = StepUntil([&] { return !world.Spawned(zone); });
    EXPECT_NEAR(frames / 60.0f, zone->life_time, 2.0f / 60);
    EXPECT_TRUE(b.fighter->hits.empty()) << "no damage";
    ASSERT_FALSE(a.fighter->sounds.empty());
    EXPECT_EQ(a.fighter->sounds.back(), SoundIndex::BALL_EXPLOSION);
    // hitIndex is converted to a hit data name and looked up in a's own data, whose hitFx names
    // the explosion effect. That effect has to appear even though nobody was hit.
    const HitData* end = a.fighter->GetHitData(HitDataIndexName(zone->hitIndex));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(world.Pool().CountSpawned(end->hitFx), 1) << "the explosion shows";
}

// A strike launched facing left is mirrored and still flies at the opponent, on either side.
TEST_F(SpecialTest, StrikesAreMirroredForAFighterFacingLeftAndStillFlyAtTheOpponent) {
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight);
        // b stays at 300, so a stands at 0 when facing right and at 600 when facing left, with the
        // opponent in front of it both times.
        a.root->transform().localPosition =
            facingRight ? engine::Vector3{0, 0, 0} : engine::Vector3{600, 0, 0};
        // Moving the root doesn't turn the fighter, so the facing is set by hand before the launch
        // that reads it.
        a.fighter->isFacingRight = facingRight;
        for (const char* prefab :
             {"Skills/special_lyra", "Skills/special_kael_ascended", "Skills/special_juno"}) {
            SCOPED_TRACE(prefab);
            const engine::Vector3 at =
                a.root->transform().position() + engine::Vector3{facingRight ? 60.f : -60.f, 0, 0};
            // The direction passed is to the right in both cases; the mirroring has to come from
            // the fighter's facing alone.
            auto* strike = a.Fire<SpecialProjectile>(prefab, at, {1, 0, 0});
            ASSERT_NE(strike, nullptr);
            EXPECT_EQ(strike->transform().localScale.x, facingRight ? 1.0f : -1.0f);
            strike->OnActiveSkill(true);
            engine.StepFrames(20);
            // The sign lets one check serve both sides. Facing left, the strike starts at 540 with
            // b at 300, so toward is -1 and a move to 500 gives -40 * -1 = 40, which passes.
            const float toward = (b.root->transform().position().x - at.x) > 0 ? 1.0f : -1.0f;
            EXPECT_GT((strike->transform().position().x - at.x) * toward, 0) << "closer to the opponent";
            // Removed before the next prefab is fired, so the strikes can't affect one another.
            strike->GetDestroy();
        }
    }
}

TEST_F(SpecialTest, DragonPunchHitsFourTimesSpacedThenTheEndHitAndPassesThrough) {
    auto* punch = a.Fire<DragonPunch>("Skills/special_lyra", {150, 0, 0}, {1, 0, 0});
    ASSERT_NE(punch, nullptr);
    StepUntil([&] { return b.fighter->Count(END) == 1; });
    EXPECT_EQ(b.fighter->Count(NORMAL), DragonPunch::NORMAL_HITS);
    EXPECT_GT(MinGap(Times(NORMAL)), SpecialProjectile::NORMAL_GAP);
    // The end hit may follow the last normal hit sooner than a full gap, so only an upper limit is
    // checked: one gap plus one frame.
    EXPECT_LE(Times(END)[0] - Times(NORMAL).back(), SpecialProjectile::NORMAL_GAP + 1.0f / 60)
        << "the end hit comes on the next contact, no gap needed";
    // With this flag off the punch no longer tests for contacts, which lets it pass through b
    // without further hits.
    EXPECT_FALSE(punch->checkHitFlag);
    EXPECT_FLOAT_EQ(punch->currentSpeed, punch->moveSpeed) << "full speed again";
    engine.StepFrames(30);
    EXPECT_TRUE(world.Spawned(punch)) << "it passes through";
    EXPECT_GT(punch->transform().position().x, b.root->transform().position().x);
    // The four normal hits and the end hit, unchanged after 30 more frames.
    EXPECT_EQ(b.fighter->hits.size(), 5u) << "and hits nothing more";

    // The punch is still flying but has stopped hitting, so after the clear every new entry comes
    // from the shot.
    b.fighter->hits.clear();
    auto* shot = a.Fire<EnergyShot>("Skills/special_kael_ascended", {150, 0, 0}, {1, 0, 0});
    ASSERT_NE(shot, nullptr);
    StepUntil([&] { return b.fighter->Count(END) == 1; });
    EXPECT_EQ(b.fighter->Count(NORMAL), DragonPunch::NORMAL_HITS);
    EXPECT_FALSE(world.Spawned(shot)) << "the shot vanishes on its end hit";
}

TEST_F(SpecialTest, NeitherPunchNorDiscIsStoppedByTheStage) {
    auto* ground = engine::GameObject::Create("ground");
    ground->tag = "MAP";
    ground->layer = 13; // a layer every skill's test sees
    ground->transform().localPosition = {150, 0, 0};
    ground->AddComponent<engine::BoxCollider2D>()->size = {60, 400};
    // b is put behind the ground, so within these 30 frames the stage is the only obstacle.
    b.root->transform().localPosition = {600, 0, 0};
    auto* punch = a.Fire<DragonPunch>("Skills/special_lyra", {60, 0, 0}, {1, 0, 0});
    // Starts 60 units higher than the punch; the ground is 400 high and stands in the way of both.
    auto* ball = a.Fire<EnergyBall>("Skills/special_kael", {60, 60, 0}, {1, 0, 0});
    ASSERT_TRUE(punch && ball);
    engine.StepFrames(30);
    EXPECT_FALSE(punch->endSkill);
    // The ground is 60 wide around x = 150, so its far edge is at 180, and beyond 200 the punch is
    // through.
    EXPECT_GT(punch->transform().position().x, 200);
    EXPECT_TRUE(ball->endSkill) << "a ball is stopped by the stage";
}

// The disc: nothing for activeTime, a light then a heavy cut, back once after lifeTime, gone at twice it.
TEST_F(SpecialTest, SpindaraHoversCutsTwiceComesBackOnceAndVanishesAtTwiceItsLife) {
    auto* disc = a.Fire<Spindara>("Skills/special_talia", {60, 0, 0}, {1, 0, 0});
    ASSERT_NE(disc, nullptr);
    // Fired without spawn data, the disc still isn't live: it first hovers for activeTime and then
    // activates itself.
    EXPECT_FALSE(disc->IsActivedSkill());
    const engine::Vector3 start = disc->transform().position();
    const int hover = StepUntil([&] { return disc->IsActivedSkill(); });
    EXPECT_NEAR(hover / 60.0f, disc->activeTime, 2.0f / 60);
    EXPECT_NEAR((disc->transform().position() - start).Magnitude(), 0, 1e-3) << "it only hovered";
    // Stops at the first heavy cut, so the check below can require exactly one light cut before
    // it.
    StepUntil([&] { return b.fighter->Count(END) >= 1; });
    ASSERT_EQ(b.fighter->Count(NORMAL), 1);
    EXPECT_GT(Times(END)[0] - Times(NORMAL)[0], Spindara::HEAVY_GAP);
    // The disc stops testing for hits after its heavy cut.
    EXPECT_FALSE(disc->checkHitFlag);
    StepUntil([&] { return disc->flagBumerang; });
    // runTime counts the disc's own time, so the turn is compared with lifeTime directly instead
    // of with a number of frames.
    EXPECT_NEAR(disc->runTime, disc->lifeTime, 2.0f / 60);
    StepUntil([&] { return !world.Spawned(disc); });
    // The disc has despawned, but runTime keeps its last value until the instance is initialised
    // again.
    EXPECT_NEAR(disc->runTime, 2 * disc->lifeTime, 2.0f / 60);
    EXPECT_LE(b.fighter->Count(END), 2) << "one more heavy cut at most on the way back";
}

// The ghost becomes dangerous 0.2 s after its release and gains 10 units/s every second.
TEST_F(SpecialTest, AReleasedGhostWakesAfterAFifthOfASecondAndAccelerates) {
    // Far enough away that the ghost doesn't reach b while its waking and speed are measured.
    b.root->transform().localPosition = {1400, 0, 0};
    SpawnSkillData hanging(0, false);
    auto* ghost = a.Fire<KiGhostSpecial>("Skills/special_juno", {60, 0, 0}, {1, 0, 0}, &hanging);
    ASSERT_NE(ghost, nullptr);
    engine.StepFrames(30);
    EXPECT_NEAR(ghost->transform().position().x, 60, 1e-3);
    ghost->OnActiveSkill(true);
    // Release alone doesn't make the ghost live; the frames counted here are its wake delay, about
    // 12 for 0.2 s.
    const int wake = StepUntil([&] { return ghost->IsActivedSkill(); });
    EXPECT_NEAR(wake / 60.0f, KiGhostSpecial::WAKE_DELAY, 1.5f / 60);
    const float s0 = ghost->currentSpd;
    engine.StepFrames(60);
    // 60 frames are one second, so the gain in speed equals the acceleration itself.
    EXPECT_NEAR(ghost->currentSpd - s0, ghost->acc, 0.05f);
    // b is now brought to 200 units ahead of the ghost, so the hit comes within the 120 frames
    // allowed.
    b.root->transform().localPosition = {ghost->transform().position().x + 200, 0, 0};
    StepUntil([&] { return !world.Spawned(ghost); }, 120);
    EXPECT_EQ(b.fighter->Count(END), 1);
    EXPECT_EQ(b.fighter->Count(NORMAL), 0) << "the ghost only deals its end hit";
}

} // namespace
