/*
 * Checks where a fighter ends up when it walks, falls, makes an attack move or teleports. Tests
 * place the fighters directly, ask the mover for a displacement or a destination, and compare the
 * resulting position with the stage limits or the opponent's body. Contact flags are a separate
 * step: they are read after UpdateCollisionState, which has to follow a move or a placement before
 * they describe the new position.
 */
#include <gtest/gtest.h>

#include <set>

#include "FighterTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

struct FighterMoveTest : ::testing::Test {
    FighterWorld world;
    PlayerControl* player = nullptr;
    NpcControl* npc = nullptr;
    FighterMoveController2D* move = nullptr;
    void SetUp() override {
        std::tie(player, npc) = world.MakePair({0, 40, 0}, {250, 40, 0});
        move = player->moveHandler.Get();
    }
    engine::Vector3 Pos() const { return player->transform().position(); }
};

TEST_F(FighterMoveTest, WallsStopAtHalfTheBodyWidthAndSetTheContactOnce) {
    npc->transform().localPosition = {0, 200, 0}; // out of the way
    player->transform().localPosition = {250, 40, 0};
    move->Move({100, 0});
    EXPECT_FLOAT_EQ(Pos().x, 280) << "right wall 300 minus half of the 40-wide body";
    move->UpdateCollisionState();
    EXPECT_TRUE(move->HitWall());
    EXPECT_TRUE(move->collisionState.right);
    move->Move({100, 0});
    EXPECT_FLOAT_EQ(Pos().x, 280);

    player->transform().localPosition = {-250, 40, 0};
    move->Move({-100, 0});
    EXPECT_FLOAT_EQ(Pos().x, -280);
    // The step asked for was 100 units, but only the 30 from -250 to -280 were covered, and
    // velocity reports those 30.
    EXPECT_NEAR(move->velocity.x, -30 / engine::Time::deltaTime, 1e-2f)
        << "the clamped displacement per second";
    move->UpdateCollisionState();
    EXPECT_TRUE(move->collisionState.left);
    // Within 2 units of the wall still counts; 3 units away does not.
    player->transform().localPosition = {-278.5f, 40, 0};
    move->UpdateCollisionState();
    EXPECT_TRUE(move->collisionState.left);
    player->transform().localPosition = {-277, 40, 0};
    move->UpdateCollisionState();
    EXPECT_FALSE(move->collisionState.left);
}

TEST_F(FighterMoveTest, FallStopsWithTheRootTwentyUnitsAboveTheGroundAndCeilingUsesTheBody) {
    player->transform().localPosition = {0, 100, 0};
    // This update in the air is needed: BecameGroundedThisFrame compares with the update before,
    // so there has to be an ungrounded one before the landing.
    move->UpdateCollisionState();
    EXPECT_FALSE(move->IsGrounded());
    move->Move({0, -500});
    // Half the 80-high body would stop the root at 40, so 20 proves that the collider is not what
    // meets the ground.
    EXPECT_FLOAT_EQ(Pos().y, 20) << "the fixed 20-unit foot, not the collider";
    move->UpdateCollisionState();
    EXPECT_TRUE(move->IsGrounded());
    EXPECT_TRUE(move->BecameGroundedThisFrame());
    move->UpdateCollisionState();
    EXPECT_FALSE(move->BecameGroundedThisFrame());
    EXPECT_TRUE(move->WasGroundedLastFrame());

    move->Move({0, 1000});
    EXPECT_FLOAT_EQ(Pos().y, 260) << "ceiling 300 minus half the 80-high body";
    move->UpdateCollisionState();
    EXPECT_TRUE(move->HitSky());
}

TEST_F(FighterMoveTest, AttackMoveStopsHalfABodyShortOfTheOpponent) {
    npc->transform().localPosition = {100, 40, 0}; // its body spans x 80..120
    move->MoveATK({200, 0});
    EXPECT_NEAR(Pos().x, 60, 1e-3f) << "ends half its width from the contact point at x 80";
    move->MoveATK({200, 0});
    EXPECT_NEAR(Pos().x, 60, 1e-3f) << "already touching: no further";

    // An opponent closer than half the body width: the attack move does not move at all.
    player->transform().localPosition = {0, 40, 0};
    // The opponent's body now spans -10 to 30, so stopping half a body short of its near side
    // would mean x -30. The player stays where it is and is not pushed back.
    npc->transform().localPosition = {10, 40, 0};
    move->MoveATK({50, 0});
    EXPECT_FLOAT_EQ(Pos().x, 0);
    // A plain move is not stopped by the opponent.
    move->Move({50, 0});
    EXPECT_FLOAT_EQ(Pos().x, 50);
    // Moving away from the opponent is free.
    player->transform().localPosition = {0, 40, 0};
    npc->transform().localPosition = {100, 40, 0};
    move->MoveATK({-50, 0});
    EXPECT_FLOAT_EQ(Pos().x, -50);
}

TEST_F(FighterMoveTest, TeleportDestinationsAroundTheTarget) {
    FighterMoveController2D* target = npc->moveHandler.Get();
    npc->transform().localPosition = {100, 150, 0};
    npc->bodyTrans->localScale = {-1, 1, 1}; // faces left: "behind" is to its right
    // Directions are relative to the target's facing: LEFT is behind it, and since it looks left
    // that becomes +30 on x. The offset is 30 units long on diagonals too, so LEFT_UP adds about
    // 21.2 on each axis.
    EXPECT_EQ(target->CalDashAtkPosition(Direction::LEFT), engine::Vector3(130, 150, 0));
    EXPECT_EQ(target->CalDashAtkPosition(Direction::RIGHT), engine::Vector3(70, 150, 0));
    EXPECT_EQ(target->CalDashAtkPosition(Direction::UP), engine::Vector3(100, 180, 0));
    engine::Vector3 lu = target->CalDashAtkPosition(Direction::LEFT_UP);
    EXPECT_NEAR(lu.x, 100 + 30 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(lu.y, 150 + 30 * std::sqrt(0.5f), 1e-3f);

    // Near the ground DOWN would put the teleporter under the floor: it goes behind the target instead.
    npc->transform().localPosition = {100, 40, 0};
    // Thirty below y 40 would be 10, under the limit of 30 checked next, so the result is the same
    // as for LEFT.
    EXPECT_EQ(target->CalDashAtkPosition(Direction::DOWN), engine::Vector3(130, 40, 0));
    EXPECT_TRUE(target->CheckMapBelow({0, 29}));
    EXPECT_FALSE(target->CheckMapBelow({0, 30}));

    // NONE: a random side and height, both sides reached, never under the floor high enough.
    npc->transform().localPosition = {100, 150, 0};
    // Height 150 leaves room below, since 120 is still above the limit. Each draw is reduced to a
    // side and to lower or not lower, four combinations in all. Were they equally likely, 64 draws
    // would miss one only about 4 times in 100 million runs.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 64; ++i) {
        engine::Vector3 p = target->CalDashAtkPosition(Direction::NONE);
        seen.insert({p.x > 100 ? 1 : -1, p.y < 150 ? -1 : 0});
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FighterMoveTest, DashPositionIsClampedToTheStage) {
    player->transform().localPosition = {200, 40, 0};
    // A dash covers 200 units, so 200 + 200 is cut to the wall at 300 itself, without the half
    // body that Move keeps free. A zero direction must leave the position as it is.
    EXPECT_EQ(move->CalDashPosition({1, 0}), engine::Vector3(300, 40, 0));
    EXPECT_EQ(move->CalDashPosition({0, -3}), engine::Vector3(200, 0, 0));
    EXPECT_EQ(move->CalDashPosition({0, 0}), engine::Vector3(200, 40, 0));
    engine::Vector3 diag = move->CalDashPosition({-1, 1});
    // The direction is normalised first: each axis gets about 141.4 units, so x ends near 58.6.
    EXPECT_NEAR(diag.x, 200 - 200 * std::sqrt(0.5f), 1e-3f);
}

} // namespace
