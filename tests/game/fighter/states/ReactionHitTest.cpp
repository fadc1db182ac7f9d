/*
 * Plays blows out in a two-fighter world and checks the reaction: the direction of the push, how
 * its speed fades, the bounce and landing of a hard hit, and the return to idle. MakeHit builds a
 * blow, OnGetHit hands it to the victim, and Run then steps the battle frame by frame while the
 * tests read fields of the victim and its reaction state. ChangeState is used instead of OnGetHit
 * where the state has to be entered without a blow, or with an argument of the wrong type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MeleeTestSupport.h"
#include "game/fighter/states/reaction/HitHardState.h"
#include "game/fighter/states/reaction/HitNormalState.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// atan2 keeps the quadrant, so straight left reads 180 and not 0. Length plays no part, so both a
// unit direction and a travelled distance can be compared. A y just below zero on a leftward
// vector would jump to about -180.
float AngleDeg(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
}

// The push type, turn and stun vary between tests; the other fields are fixed. The turn is in
// degrees, positive upward, and the stun in seconds.
HitData MakeHit(HitType type, PushType push, float pushDirection, float stun) {
    HitData h;
    h.index = HitDataIndexName::ATK_COMBO_1;
    h.hitType = type;
    h.hitAnimation = HitAnimation::HIT_BACK;
    h.pushType = push;
    h.damageType = HitDamageType(1);
    h.pushDirection = pushDirection;
    h.stunTime = stun;
    return h;
}

TEST(ReactionHitTest, NormalHitTurnsThePushUpwardOnEitherSide) {
    struct Case {
        const char* name;
        engine::Vector3 atkDirection;
        float pushDirection;
        float expectedAngle;
    };
    // A turn is taken upward from the direction of the attack, so it mirrors on the left: 180 - 30
    // = 150, which is still 30 degrees above the horizontal.
    const std::vector<Case> cases = {
        {"pushed right, 30 up", {1, 0, 0}, 30, 30},
        {"pushed left, 30 up (mirrored)", {-1, 0, 0}, 30, 150},
        {"no turn", {-1, 0, 0}, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so neither the position nor the state of the previous
        // victim carries over.
        MeleeWorld m{{-200, 150, 0}, {0, 150, 0}};
        HitData hit = MakeHit(HitType::NORMAL, PushType(5), c.pushDirection, 0.4f); // knock-back row
        engine::Vector3 before = m.npc->transform().position();
        m.npc->OnGetHit(&hit, {}, c.atkDirection, 1);
        ASSERT_EQ(m.npc->currentStateID(), StateID::HIT_NORMAL_STATE);
        auto* s = dynamic_cast<HitNormalState*>(m.npc->currentState);
        ASSERT_TRUE(s);
        EXPECT_NEAR(AngleDeg(s->hitDirection), c.expectedAngle, 0.01);
        // The distance is measured over five frames from before the blow, so this catches a push
        // that is stored correctly but moves the body along another line.
        m.Run(5);
        engine::Vector3 moved = m.npc->transform().position() - before;
        EXPECT_NEAR(AngleDeg({moved.x, moved.y}), c.expectedAngle, 0.5);
        // Proportional decay: speed x (1 - friction/60) per frame.
        PushData row = s->movePushData;
        // The factor applies once per frame, hence the fifth power: a friction of 6, for example,
        // would leave 0.9^5, about 59 % of the starting speed.
        EXPECT_NEAR(s->_hitSpeed, row.speed * std::pow(1 - row.friction / 60.0f, 5.0f), 0.01);
        // 35 frames have now passed, against a stun of 0.4 s or 24 frames.
        m.Run(30);
        EXPECT_EQ(m.npc->currentStateID(), StateID::IDLE_STATE) << "the bot ends the task after the stun";
    }
}

TEST(ReactionHitTest, NormalHitWithoutArgumentPushesAwayFromTheOpponent) {
    MeleeWorld m{{-200, 150, 0}, {0, 150, 0}};
    // Entering the state directly with no argument leaves it without a direction, so it takes one
    // from the opponent's position: from x -200 toward 0, which is straight right, 0 degrees.
    m.npc->ChangeState(StateID::HIT_NORMAL_STATE, nullptr);
    auto* s = dynamic_cast<HitNormalState*>(m.npc->currentState);
    ASSERT_TRUE(s);
    EXPECT_NEAR(AngleDeg(s->hitDirection), 0, 0.01) << "the opponent is to the left";
    m.Run(2);
    EXPECT_EQ(m.npc->currentStateID(), StateID::IDLE_STATE) << "no blow known yet: no stun";
}

TEST(ReactionHitTest, HardHitBouncesOffTheWallMirrorsTheBodyAndLandingEndsTeleportAttacks) {
    // The victim flies right and down from near the right edge (300), bounces and lands.
    MeleeWorld m{{100, 120, 0}, {230, 120, 0}};
    // Ki is set first, so the two teleport checks in this test differ by the victim's state and
    // not by a shortage of ki.
    m.player->SetKI(100);
    // At the starting speed this is about 17 units right and 6 down per frame. The 70 units to the
    // edge take about four frames, in which the body sinks some 25 units, so it meets the wall
    // well before the ground.
    HitData hit = MakeHit(HitType::HARD, PushType(11), -20, 1.0f); // far hit: 1100 u/s
    m.npc->OnGetHit(&hit, {}, {1, 0, 0}, 1);
    ASSERT_EQ(m.npc->currentStateID(), StateID::HIT_HARD_STATE);
    auto* s = dynamic_cast<HitHardState*>(m.npc->currentState);
    ASSERT_TRUE(s);
    EXPECT_TRUE(m.npc->canBeTeleAtk);
    EXPECT_TRUE(m.player->CanEnterState(StateID::TELEPORT_ATK_STATE));
    EXPECT_NEAR(AngleDeg(s->hitDirection), -20, 0.01);
    float mirrorBefore = m.npc->bodyTrans->localScale.x;

    // -1 means not seen yet. The asserts after the loop rely on it to tell a missing bounce or
    // landing from one on frame 0.
    int bounceFrame = -1, landFrame = -1;
    float maxX = -1e9f;
    // The frame limit turns a victim that does not land into a failed assert instead of an endless
    // loop.
    for (int f = 0; f < 60 && landFrame < 0; ++f) {
        m.Run(1);
        maxX = std::max(maxX, m.npc->transform().position().x);
        // The flight starts to the right, so the first negative x marks the bounce. The
        // bounceFrame test keeps later frames from overwriting it.
        if (bounceFrame < 0 && s->hitDirection.x < 0) {
            bounceFrame = f;
            EXPECT_EQ(m.npc->bodyTrans->localScale.x, -mirrorBefore) << "the body mirrors on the bounce";
            EXPECT_TRUE(m.npc->canBeTeleAtk) << "still flying";
        }
        // The loss of eligibility serves as the landing signal here; IsGrounded confirms below
        // that the body really is on the ground.
        if (!m.npc->canBeTeleAtk) landFrame = f;
    }
    ASSERT_GE(bounceFrame, 0) << "reached the wall";
    ASSERT_GT(landFrame, bounceFrame) << "landed after the bounce";
    EXPECT_LE(maxX, 300.0f);
    EXPECT_EQ(s->hitDirection.x, 0) << "lying where it landed";
    EXPECT_TRUE(m.npc->moveHandler->IsGrounded());
    EXPECT_FALSE(m.player->CanEnterState(StateID::TELEPORT_ATK_STATE)) << "a landed victim is no target";
    m.Run(90);
    EXPECT_EQ(m.npc->currentStateID(), StateID::IDLE_STATE);
}

TEST(ReactionHitTest, HardReactionEndingInTheAirStillEndsTeleportAttackEligibility) {
    MeleeWorld m{{-200, 150, 0}, {0, 150, 0}};
    // The push is level and the stun lasts 12 frames, so the reaction runs out in the air.
    // Eligibility therefore has to end with the state as well, not just on landing.
    HitData hit = MakeHit(HitType::HARD, PushType(7), 0, 0.2f); // a short flinch: never reaches the ground
    m.npc->OnGetHit(&hit, {}, {1, 0, 0}, 1);
    EXPECT_TRUE(m.npc->canBeTeleAtk);
    m.Run(20);
    EXPECT_EQ(m.npc->currentStateID(), StateID::IDLE_STATE);
    EXPECT_FALSE(m.npc->canBeTeleAtk);
}

TEST(ReactionHitTest, PlayerReactionsEndInIdleAfterTheStun) {
    // Both kinds of hit share one world, so the second blow also shows that the first reaction
    // left the player able to react again.
    MeleeWorld m{{-200, 150, 0}, {0, 150, 0}};
    for (HitType type : {HitType::NORMAL, HitType::HARD}) {
        HitData hit = MakeHit(type, PushType(5), 0, 0.25f);
        m.player->OnGetHit(&hit, {}, {-1, 0, 0}, 1);
        EXPECT_NE(m.player->currentStateID(), StateID::IDLE_STATE);
        // 0.25 s is 15 frames: after 14 the reaction still holds, and after 16 it must be over.
        m.Run(14);
        EXPECT_EQ(m.player->currentStateID(),
                  type == HitType::NORMAL ? StateID::HIT_NORMAL_STATE : StateID::HIT_HARD_STATE)
            << "stunned for 0.25 s";
        m.Run(2);
        EXPECT_EQ(m.player->currentStateID(), StateID::IDLE_STATE);
    }
}

} // namespace

namespace {

// A sender's bug: a reaction entered with another record type. Debug builds stop on it; release builds read
// it as no argument (pushed away from the opponent with the last blow's data).
void EnterReactionWithAComboArgument() {
    MeleeWorld m{{-200, 150, 0}, {0, 150, 0}};
    m.npc->ChangeState(StateID::HIT_NORMAL_STATE, std::make_shared<AtkStateParam>(true, false));
    auto* s = dynamic_cast<HitNormalState*>(m.npc->currentState);
    // In a release build the death-test macro simply runs this function inside the test process,
    // so abort is what makes a wrong direction noticed there. The expected angle is 0 because the
    // opponent stands to the left.
    if (!s || std::fabs(AngleDeg(s->hitDirection)) > 0.01f) std::abort();
}

TEST(ReactionHitDeathTest, WrongArgumentTypeIsCaughtInDebugAndIgnoredInRelease) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the engine keeps global state; re-run from scratch
    EXPECT_DEBUG_DEATH(EnterReactionWithAComboArgument(), "wrong record type");
    // The flag is global to the test program, so the earlier style is put back for whatever death
    // tests run afterwards.
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
