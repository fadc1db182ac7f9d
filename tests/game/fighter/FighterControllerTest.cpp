/*
 * Builds pairs of fighters and checks what the controller does with them: set-up, facing,
 * geometry, level and form changes, mode rules, frame order, death and pause. MakePair does the
 * set-up, so game mode, boss record, owned fighters and boost item are put on the managers before
 * it runs. Whether a fighter is grounded is refreshed by UpdateCollisionState, which is why tests
 * call it after placing a fighter and before asking for facing or shadow. State tests swap in
 * probes, start the fight, then advance by _Update or by whole engine frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FighterTestSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "game/fighter/InputGUIHandle.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// The test framework makes a new fixture for each test, so each starts with its own world. Tests
// that need several set-ups build further worlds in inner scopes.
struct FighterControllerTest : ::testing::Test {
    FighterWorld world;
};

// Follows one default pair through set-up: names and teams, the shared config row, the state
// table, the starting stats and their HUD texts, and finally the body's child objects and the flag
// for the next form.
TEST_F(FighterControllerTest, InitFighterBuildsBothSidesFromRowAndDefinition) {
    auto [player, npc] = world.MakePair();
    EXPECT_EQ(player->gameObject().name, "PLAYER");
    EXPECT_EQ(npc->gameObject().name, "NPC");
    EXPECT_EQ(player->team, TEAM::BLUE);
    EXPECT_EQ(npc->team, TEAM::RED);
    // Compares addresses, so a copied row with equal content would fail.
    EXPECT_EQ(player->fighterInfo, &FighterWorld::Row(ALPHA)) << "rows are the table's own, not copies";
    ASSERT_TRUE(player->fighterData);
    EXPECT_FALSE(player->fighterData->hitDataList.empty()) << "the shipped definition was loaded";
    EXPECT_TRUE(player->inputCtr);
    ASSERT_TRUE(npc->botControl);
    EXPECT_NE(npc->botControl->aiParam, nullptr);

    // The table: 30 entries, each carrying its own identifier; the NPC has no dash; nothing entered yet.
    for (int i = 0; i < STATE_COUNT; ++i) {
        ASSERT_TRUE(player->allState[size_t(i)]) << i;
        EXPECT_EQ(int(player->allState[size_t(i)]->ID()), i);
        if (StateID(i) == StateID::DASH_STATE) {
            EXPECT_FALSE(npc->allState[size_t(i)]);
        } else {
            ASSERT_TRUE(npc->allState[size_t(i)]) << i;
            EXPECT_EQ(int(npc->allState[size_t(i)]->ID()), i);
        }
    }
    EXPECT_EQ(player->currentStateID(), StateID::NULL_STATE);

    // Level 1 stats: ki starts at half, health full, both on the HUD.
    EXPECT_EQ(player->HP(), 1000);
    // Half of the level 1 maximum of 100, which the HUD shows as 50%.
    EXPECT_FLOAT_EQ(player->KI(), 50);
    EXPECT_FLOAT_EQ(player->damage_base.Get(), 7.5f);
    EXPECT_EQ(player->MoveSpeed(), engine::Vector2(200, 150));
    EXPECT_EQ(world.p1Hub->hpText, "1000/1000");
    EXPECT_EQ(world.p1Hub->kiText, "50%");
    EXPECT_EQ(world.p2Hub->hpText, "1000/1000");

    // "bodyPoint" under the body; the shadow found; the form's special type shown.
    ASSERT_TRUE(player->tmpTrans);
    EXPECT_EQ(player->tmpTrans->gameObject().name, "bodyPoint");
    EXPECT_EQ(player->tmpTrans->parent(), player->bodyTrans.Get());
    EXPECT_TRUE(player->shadowTrans);
    EXPECT_TRUE(player->canTransform) << "the next form exists and is owned";
    EXPECT_FALSE(npc->canTransform) << "no next form";
}

// The comparison is strict: a fighter faces right only while its x is below the opponent's. At
// equal x neither is below, so both face left; moving the NPC by 0.01 is enough to turn the
// player.
TEST_F(FighterControllerTest, FighterAtEqualXFacesLeftAndStrictlyGreaterXFacesRight) {
    auto [player, npc] = world.MakePair({0, 40, 0}, {0, 40, 0});
    player->UpdateFacingEnemy();
    npc->UpdateFacingEnemy();
    EXPECT_FALSE(player->isFacingRight);
    EXPECT_FALSE(npc->isFacingRight);
    // Facing left is drawn by mirroring the body, a scale of -1 in x, and not by rotating it.
    EXPECT_EQ(player->bodyTrans->localScale, engine::Vector3(-1, 1, 1));
    EXPECT_EQ(npc->bodyTrans->localScale, engine::Vector3(-1, 1, 1));

    npc->transform().localPosition.x = 0.01f;
    player->UpdateFacingEnemy();
    npc->UpdateFacingEnemy();
    EXPECT_TRUE(player->isFacingRight);
    EXPECT_FALSE(npc->isFacingRight);
    EXPECT_EQ(player->bodyTrans->localScale, engine::Vector3(1, 1, 1));
}

TEST_F(FighterControllerTest, AirborneFacingTiltsTowardTheOpponentAndForceFacingDiffersBySide) {
    auto [player, npc] = world.MakePair({-100, 200, 0}, {0, 300, 0});
    player->moveHandler->UpdateCollisionState(); // airborne
    player->UpdateFacingEnemy();
    // The opponent is 100 to the right and 100 up, a tilt of 45 degrees, so both parts of the
    // body's right axis are the square root of one half.
    engine::Vector3 r = player->bodyTrans->right();
    EXPECT_NEAR(r.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(r.y, std::sqrt(0.5f), 1e-4f);

    player->FoceFacingRight();
    EXPECT_NEAR(player->bodyTrans->localRotation, 0, 1e-4f);

    // ForceFacingEnemy: the player takes the side, the NPC keeps its flag but turns its body.
    npc->isFacingRight = true;
    npc->ForceFacingEnemy();
    EXPECT_TRUE(npc->isFacingRight);
    EXPECT_EQ(npc->bodyTrans->localScale, engine::Vector3(-1, 1, 1));
    player->isFacingRight = false;
    player->ForceFacingEnemy();
    EXPECT_TRUE(player->isFacingRight);

    // The next two calls work on each other's result: the first turns the tilt from 30 to -30, the
    // second turns it back to 30 and leaves the body mirrored.
    player->bodyTrans->localRotation = 30;
    player->hitSkyFacingEnemy();
    EXPECT_FLOAT_EQ(player->bodyTrans->localRotation, -30);
    player->hitWallFacingEnemy();
    EXPECT_EQ(player->bodyTrans->localScale, engine::Vector3(-1, 1, 1));
    EXPECT_FLOAT_EQ(player->bodyTrans->localRotation, 30);
}

TEST_F(FighterControllerTest, GeometryHelpersMirrorWithTheBodyAndSurviveCoincidingFighters) {
    auto [player, npc] = world.MakePair({-100, 40, 0}, {100, 40, 0});
    player->moveHandler->UpdateCollisionState();
    npc->moveHandler->UpdateCollisionState();
    player->UpdateFacingEnemy();
    // The offset is added to the fighter's position: -100 + 10 and 40 + 5. For the NPC, facing
    // left, x is mirrored and becomes 100 - 10.
    EXPECT_EQ(player->CalculatorSpawnPosition({10, 5, 0}), engine::Vector3(-90, 45, 0));
    npc->UpdateFacingEnemy();
    EXPECT_EQ(npc->CalculatorSpawnPosition({10, 5, 0}), engine::Vector3(90, 45, 0)) << "mirrored body";
    EXPECT_EQ(player->GetAtkDirection(), engine::Vector3(1, 0, 0)) << "grounded: the root's right";
    EXPECT_EQ(npc->GetAtkDirection(), engine::Vector3(-1, 0, 0));

    npc->transform().localPosition.y = 70;
    // Height is the opponent's y minus the own one, 70 - 40. With 200 between them sideways the
    // distance comes to about 202.2.
    EXPECT_FLOAT_EQ(player->GetOpHight(), 30);
    EXPECT_NEAR(player->GetOpDistance(), std::sqrt(200.0f * 200 + 30 * 30), 1e-3f);
    engine::Vector3 d = player->GetOpDirection();
    EXPECT_NEAR(d.Magnitude(), 1, 1e-5f);
    // The direction is also left in this shared field, so code that reads the field sees the
    // latest result.
    EXPECT_EQ(player->vec3_temp, d);

    // Same spot: the own position vector gives the direction.
    npc->transform().localPosition = player->transform().localPosition;
    // With both at one spot the difference is zero and has no direction. The fallback is the own
    // position scaled to length 1, here (-100, 40) divided by about 107.7.
    engine::Vector3 own = player->transform().position();
    EXPECT_EQ(player->GetOpDirection(), own.Normalized());
}

TEST_F(FighterControllerTest, PowerUpKiRulesDifferForPlayerAndNpc) {
    // The player keeps ki above half of the new maximum and is raised to half if below it; the NPC
    // is set to half in either case. With 90 ki the player stays at 90 while the NPC drops to 75.
    struct Case {
        float kiBefore;
        float playerAfter;
        float npcAfter;
    };
    // Level 2 has 150 ki: half is 75.
    for (Case c : {Case{90, 90, 75}, Case{20, 75, 75}, Case{75, 75, 75}}) {
        // Powering up clears canPowerUp, so each case needs a new pair.
        FighterWorld w;
        auto [player, npc] = w.MakePair();
        player->SetKI(c.kiBefore);
        npc->SetKI(c.kiBefore);
        player->SetHP(700);
        player->PowerUpLevel();
        npc->PowerUpLevel();
        EXPECT_FLOAT_EQ(player->KI(), c.playerAfter) << c.kiBefore;
        EXPECT_FLOAT_EQ(npc->KI(), c.npcAfter) << c.kiBefore;
        EXPECT_FALSE(player->canPowerUp);
        EXPECT_FLOAT_EQ(player->maxKI.Get(), 150);
        // 300 of 1000 were missing, so 1200 - 300 are left.
        EXPECT_EQ(player->HP(), 900) << "health keeps its distance to the new maximum";
        EXPECT_EQ(player->maxHP.Get(), 1200);
        EXPECT_FLOAT_EQ(player->damage_base.Get(), 9);
    }
}

TEST_F(FighterControllerTest, TransformCarriesHealthAndSwapsTheForm) {
    // Both sides use ALPHA because it has a next form, which the default NPC lacks.
    auto [player, npc] = world.MakePair({-100, 40, 0}, {100, 40, 0}, ALPHA, ALPHA);
    player->SetHP(700);
    player->PowerUpLevel();
    EXPECT_EQ(player->HP(), 900);
    player->TransformPower(); // 900 of 1200 into a form with 1500
    // The 300 missing before the change are still missing after it: 1500 - 300.
    EXPECT_EQ(player->HP(), 1200);
    EXPECT_EQ(player->maxHP.Get(), 1500);
    EXPECT_EQ(player->fighterInfo->id, ALPHA_UP);
    // The new form has no successor, which is also why canTransform turns false.
    EXPECT_EQ(player->UpFormInfo, nullptr);
    EXPECT_FALSE(player->canTransform);
    EXPECT_TRUE(player->canPowerUp) << "a new form may power up again";
    EXPECT_EQ(world.p1Hub->avatar, "avatar_kael_ascended");
    EXPECT_EQ(player->MoveSpeed(), engine::Vector2(240, 170));

    // The NPC's body keeps its old walking speed; health follows the same rule (700 of 1000 -> 1200 of 1500).
    npc->SetHP(700);
    npc->TransformPower();
    EXPECT_EQ(npc->HP(), 1200);
    EXPECT_EQ(npc->MoveSpeed(), engine::Vector2(200, 150));
    EXPECT_EQ(world.p2Hub->avatar, "avatar_kael_ascended");
}

TEST_F(FighterControllerTest, BossStartsWithDamageAlreadyDealtAndCannotGrow) {
    // Mode and boss record must be in place before MakePair, because the NPC's health is worked
    // out during set-up: 3000 - 400 gives 2600.
    GameManager::I()->gameMode = GameMode::BOSS;
    DataManager::I()->saveData.bossData = BossData(0, 400);
    auto [player, npc] = world.MakePair({-100, 40, 0}, {100, 40, 0}, ALPHA, ALPHA);
    EXPECT_EQ(npc->HP(), 2600);
    EXPECT_EQ(npc->maxHP.Get(), 3000);
    EXPECT_FALSE(npc->canPowerUp);
    EXPECT_FALSE(npc->canTransform);
    EXPECT_EQ(world.p2Hub->hpText, "2600/3000");
    EXPECT_TRUE(player->canTransform) << "the boss rules are the NPC's alone";

    // Damage on record beyond the boss's health (stale save): the fight still starts with the boss alive.
    FighterWorld w;
    GameManager::I()->gameMode = GameMode::BOSS;
    // 3000 - 3500 would be -500; health is held at 1, so the boss does not enter the fight dead.
    DataManager::I()->saveData.bossData = BossData(0, 3500);
    auto pair = w.MakePair();
    EXPECT_EQ(pair.second->HP(), 1);
    EXPECT_FALSE(pair.second->IsDead());
}

TEST_F(FighterControllerTest, DashFacingPointsTheBodyAlongTheDashAndKeepsItUpright) {
    auto [player, npc] = world.MakePair();
    // The drawn body's axes in the world: x along its front, y toward its head.
    auto front = [&] { return player->bodyTrans->TransformVector({1, 0, 0}); };
    auto head = [&] { return player->bodyTrans->TransformVector({0, 1, 0}); };
    player->TeleportFacingEnemy({-1, 0}); // opponent to the right, dashing straight back
    EXPECT_TRUE(player->isFacingRight);
    EXPECT_LT(front().x, 0) << "faces the dash";
    EXPECT_GT(head().y, 0) << "straight back is a turn, not a head stand";
    player->TeleportFacingEnemy({-0.6f, 0.8f});
    // With the front along (-0.6, 0.8), rotation alone would point the head to (-0.8, -0.6),
    // downward. Mirroring y turns that into (0.8, 0.6).
    EXPECT_EQ(player->bodyTrans->localScale, engine::Vector3(1, -1, 1));
    EXPECT_GT(head().y, 0) << "upside down rather than backwards, mirrored upright";
    npc->transform().localPosition.x = -300; // now to the left
    player->TeleportFacingEnemy({1, 0});
    EXPECT_FALSE(player->isFacingRight);
    EXPECT_GT(front().x, 0);
    EXPECT_GT(head().y, 0);
}

// Each block builds its own world, sets its rule on the managers and only then makes the pair, so
// no mode, ownership or boost setting is read too early.
TEST_F(FighterControllerTest, ModeRulesForTransformationTrainingAndTheBoostItem) {
    {
        FighterWorld w;
        GameManager::I()->gameMode = GameMode::CHALLENGES;
        auto [player, npc] = w.MakePair({-100, 40, 0}, {100, 40, 0}, ALPHA, ALPHA);
        EXPECT_TRUE(npc->canPowerUp);
        // The NPC is ALPHA and does have a next form, so it is the mode that blocks the
        // transformation.
        EXPECT_FALSE(npc->canTransform);
        EXPECT_TRUE(player->canTransform);
    }
    {
        FighterWorld w;
        // Replaces the whole list, leaving only the base form owned.
        DataManager::I()->saveData.unlockCharacter = {ALPHA};
        auto [player, npc] = w.MakePair({-100, 40, 0}, {100, 40, 0}, ALPHA, ALPHA);
        EXPECT_FALSE(player->canTransform) << "the next form is not owned";
        EXPECT_FALSE(npc->canTransform);
    }
    {
        FighterWorld w;
        GameManager::I()->gameMode = GameMode::TRAINING;
        GameManager::I()->isUsedBoostItem = true;
        auto [player, npc] = w.MakePair();
        EXPECT_TRUE(player->IsTraining());
        EXPECT_TRUE(npc->IsTraining());
        EXPECT_TRUE(npc->botControl->_isTranningMode);
        // The boost adds 0.5 to the base damage of 7.5 and 50 to each part of the speed of 200 by
        // 150.
        EXPECT_FLOAT_EQ(player->damage_base.Get(), 8.0f);
        EXPECT_EQ(player->MoveSpeed(), engine::Vector2(250, 200));
        EXPECT_FLOAT_EQ(npc->damage_base.Get(), 7.5f) << "the boost is the player's";
        player->PowerUpLevel();
        // Level 2 has a base damage of 9, so the bonus is added once to the new value and does not
        // pile up on the old one.
        EXPECT_FLOAT_EQ(player->damage_base.Get(), 9.5f) << "reapplied on the new level";
        EXPECT_EQ(player->MoveSpeed(), engine::Vector2(270, 210));
    }
}

TEST_F(FighterControllerTest, ChangeAnimationControllerInstallsTheNamedSetOrKeepsTheCurrent) {
    auto [player, npc] = world.MakePair();
    // Points asset lookups at the test fixtures. It comes after MakePair, so the fighters
    // themselves are still built from the shipped data.
    AssetRootScope fixtures(std::string(VAELORIA_SOURCE_DIR) + "/tests/fixtures/fighter");
    player->ChangeAnimationController("test_rig");
    ASSERT_TRUE(player->animator->runtimeAnimatorController());
    // Loading the same name again has to give the same object for this comparison to hold.
    EXPECT_EQ(player->animator->runtimeAnimatorController(), engine::AnimatorController::Load("test_rig"));
    engine::LogCapture log;
    // An unknown name is logged and leaves the current set in place, so the animator is not left
    // without a controller.
    player->ChangeAnimationController("no_such_set");
    EXPECT_EQ(player->animator->runtimeAnimatorController(), engine::AnimatorController::Load("test_rig"));
    EXPECT_TRUE(log.Contains("no_such_set"));
}

TEST_F(FighterControllerTest, FrameOrderAlertsAndRecoveryKi) {
    std::vector<std::string> log;
    auto [player, npc] = world.MakePair();
    // Probes stand in for the listed states and write each call with the state's number to one
    // shared log, which shows the order across both fighters.
    FighterWorld::Probe(player, {StateID::IDLE_STATE, StateID::ATTACK_COMBO_0_STATE}, &log);
    FighterWorld::Probe(npc, {StateID::IDLE_STATE}, &log);
    player->OnStartFight();
    npc->OnStartFight();
    // Drops the calls made by starting the fight, so that the log begins with the state change.
    log.clear();
    player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    // The alert reaches the NPC's bot inside ChangeState, before either fighter has had a frame,
    // so the NPC can react in its next one.
    EXPECT_TRUE(npc->botControl->IsAlertOn(BOTControl::ATTACK_NORMAL));
    npc->_Update();
    EXPECT_EQ(npc->botControl->alertFlag, uint32_t(BOTControl::NONE)) << "cleared after the NPC's frame";
    player->_Update();
    // Exit and enter run at once inside ChangeState. The NPC's frame follows in state 2, then the
    // player's in state 13, each running "excuse" before "check".
    EXPECT_EQ(log, (std::vector<std::string>{"exit 2", "enter 13", "excuse 2", "check 2", "excuse 13",
                                             "check 13"}));

    player->SetKI(10);
    player->RecoveryKI();
    // One recovery adds 2.5 here. The HUD shows a whole number, so 12.5 reads as 12%.
    EXPECT_FLOAT_EQ(player->KI(), 12.5f);
    EXPECT_EQ(world.p1Hub->kiText, "12%");
    player->SetKI(99);
    player->RecoveryKI();
    // 99 + 2.5 would be 101.5; the maximum of 100 caps it.
    EXPECT_FLOAT_EQ(player->KI(), 100);
}

// The argument can hide the shadow but cannot force it to show: an airborne fighter's shadow stays
// hidden even when true is passed. On the ground its height depends on IsLive, -3 for the living
// and 5 for the dead.
TEST_F(FighterControllerTest, ShadowFollowsGroundAndLife) {
    auto [player, npc] = world.MakePair();
    player->moveHandler->UpdateCollisionState();
    player->ShadowUpdate(true);
    EXPECT_TRUE(player->shadowTrans->gameObject().activeSelf());
    EXPECT_EQ(player->shadowTrans->localPosition, engine::Vector3(0, -3, 0));
    player->ShadowUpdate(false);
    EXPECT_FALSE(player->shadowTrans->gameObject().activeSelf());
    player->moveHandler->IsLive = false;
    player->ShadowUpdate(true);
    EXPECT_EQ(player->shadowTrans->localPosition, engine::Vector3(0, 5, 0));
    player->transform().localPosition.y = 200;
    // Moving the transform does not update the contacts by itself; without this call the fighter
    // would still count as grounded.
    player->moveHandler->UpdateCollisionState();
    player->ShadowUpdate(true);
    EXPECT_FALSE(player->shadowTrans->gameObject().activeSelf()) << "hidden in the air";
}

TEST_F(FighterControllerTest, DeathIsFinalAndTheWinnerCelebratesThreeSecondsLater) {
    auto [player, npc] = world.MakePair();
    FighterWorld::Probe(player, {StateID::IDLE_STATE, StateID::WIN_STATE, StateID::DEAD_STATE});
    FighterWorld::Probe(
        npc, {StateID::IDLE_STATE, StateID::WIN_STATE, StateID::DEAD_STATE, StateID::HIT_NORMAL_STATE});
    player->OnStartFight();
    npc->OnStartFight();
    // Setting health to zero is enough: the state change, the end of the fight and the HUD text
    // all follow from this one call, with no frame in between.
    npc->SetHP(0);
    EXPECT_EQ(npc->currentStateID(), StateID::DEAD_STATE);
    EXPECT_TRUE(npc->IsDead());
    EXPECT_FALSE(npc->moveHandler->IsLive);
    EXPECT_TRUE(InGameGUI::I()->endFightStarted);
    EXPECT_TRUE(InGameGUI::I()->playerWon);
    EXPECT_EQ(world.p2Hub->hpText, "0/1000");
    // Both sides are told they won, to show that a dead fighter ignores it.
    npc->OnWin();
    player->OnWin();
    // Three seconds at 60 frames a second are 180 frames. After 179 the player is still idle; two
    // more pass the mark with one frame to spare.
    world.engine.StepFrames(179);
    EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
    world.engine.StepFrames(2);
    EXPECT_EQ(player->currentStateID(), StateID::WIN_STATE);
    EXPECT_EQ(npc->currentStateID(), StateID::DEAD_STATE) << "the dead never win";
}

TEST_F(FighterControllerTest, PauseFreezesAnimationAndUpdatesButNotTheMoveController) {
    auto [player, npc] = world.MakePair();
    std::vector<std::string> log;
    FighterWorld::Probe(player, {StateID::IDLE_STATE}, &log);
    player->OnStartFight();
    InGameManager::PauseGame(true);
    EXPECT_FLOAT_EQ(player->animator->speed, 0);
    // Calls logged while the fight started are dropped, so anything in the log afterwards was made
    // during the pause.
    log.clear();
    player->transform().localPosition.y = 200; // lifted while paused: contacts still refresh
    world.engine.StepFrames(2);
    // No probe call came through in two frames, though the contact check that follows shows the
    // move controller did run.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(player->moveHandler->IsGrounded());
    InGameManager::PauseGame(false);
    EXPECT_FLOAT_EQ(player->animator->speed, 1);
    // A single frame after resuming has to reach the states again.
    world.engine.StepFrames(1);
    EXPECT_FALSE(log.empty());
}

} // namespace
