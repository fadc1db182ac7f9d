// Blocking, charging ki, the intro and the end of a fight, driven frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "StateTestSupport.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/states/ki/PlayerChargeEnergyState.h"
#include "game/fighter/states/melee/NPCBlockState.h"
#include "game/fighter/states/reaction/DeadState.h"
#include "game/fx/GhostEffect.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

using B = InputManager;

// Steps before it checks, so the smallest answer is 1 even if the condition already holds. On a
// timeout it gives -1, which falls outside the ranges the callers expect and so fails their
// checks.
int FramesUntil(StateWorld& w, const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        w.Step();
        if (done()) return i;
    }
    return -1;
}

TEST(StanceAndEndTest, PlayerBlocksWhileHeldAndTurnsTowardABlockedBlow) {
    StateWorld w;
    w.Start();
    w.Hold(B::BTN_BLOCK);
    w.Step(3);
    ASSERT_EQ(w.player->currentStateID(), StateID::BLOCK_STATE);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::BLOCK);
    w.npc->transform().localPosition = {-200, StateWorld::GROUND_Y, 0}; // the attacker came from behind
    w.Step();
    EXPECT_TRUE(w.player->isFacingRight) << "a guard does not turn by itself";
    // Stands in for a blocked blow: refreshing the state is what makes the guard face the
    // attacker, who is now at -200 while the player is near -100.
    w.player->currentState->RefreshState(nullptr);
    EXPECT_FALSE(w.player->isFacingRight);
    w.Hold(B::BTN_BLOCK, false);
    w.Step();
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
}

TEST(StanceAndEndTest, NpcBlocksForItsBotsTimeAndABlockedBlowMayExtendIt) {
    struct Case {
        const char* name;
        float botTime;
        int refreshAt;     // frame of a blocked blow, -1 none
        float botTimeThen; // what the bot asks for at that blow
        int framesMin, framesMax;
    };
    // A block ends at the later of its current end and the new request. A blow at frame 10 asking
    // for 1 s gives 10 + 60 = 70 frames; one asking for 0.2 s would end at 22, so the original 30
    // stand.
    const Case cases[] = {
        {"half a second", 0.5f, -1, 0, 30, 32},
        {"a blow asks for a second more", 0.5f, 10, 1.0f, 69, 72},
        {"a shorter request does not cut it", 0.5f, 10, 0.2f, 30, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateWorld w;
        w.Start();
        BOTControl* bot = w.npc->botControl.Get();
        bot->blockTime = c.botTime;
        // A task is set beforehand so that finding None at the end proves the block cleared it.
        bot->currentTask = TaskIndex::WantToCounter;
        w.npc->ChangeState(StateID::BLOCK_STATE, nullptr);
        int frames = 0;
        while (w.npc->currentStateID() == StateID::BLOCK_STATE && frames < 200) {
            // The blow comes before the step, so at frame 10 exactly ten frames of blocking have
            // passed.
            if (frames == c.refreshAt) {
                bot->blockTime = c.botTimeThen;
                w.npc->currentState->RefreshState(nullptr);
            }
            w.Step();
            ++frames;
        }
        EXPECT_GE(frames, c.framesMin);
        EXPECT_LE(frames, c.framesMax);
        EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
        EXPECT_EQ(bot->currentTask, TaskIndex::None) << "the block's task is over";
    }
}

TEST(StanceAndEndTest, StateTimersStopWhileTheBattleIsPaused) {
    StateWorld w;
    w.Start();
    w.npc->botControl->blockTime = 1.0f;
    w.npc->ChangeState(StateID::BLOCK_STATE, nullptr);
    w.Hold(B::BTN_CHARGE);
    w.Step(25); // past the 0.3 s warm-up: ki is flowing
    ASSERT_EQ(w.player->currentStateID(), StateID::CHARGE_KI_STATE);
    float ki = w.player->KI();
    InGameManager::PauseGame(true);
    // Two seconds of pause are longer than the whole 1 s block, so a timer that kept running would
    // have ended it.
    w.Step(120);
    EXPECT_EQ(w.npc->currentStateID(), StateID::BLOCK_STATE);
    EXPECT_FLOAT_EQ(w.player->KI(), ki) << "no ki flows while paused";
    InGameManager::PauseGame(false);
    int left = FramesUntil(
        w, [&] { return w.npc->currentStateID() != StateID::BLOCK_STATE; }, 60);
    // 25 of the block's 60 frames were used before the pause, which leaves about 35.
    EXPECT_GE(left, 34);
    EXPECT_LE(left, 37);
    EXPECT_GT(w.player->KI(), ki);
}

TEST(StanceAndEndTest, ChargeWarmsUpThenFillsKiAndTheTransformGauge) {
    StateWorld w; // level 1: 100 ki, starts at 50; 30 ki per second
    w.Start();
    ASSERT_FLOAT_EQ(w.player->KI(), 50);
    ASSERT_TRUE(w.player->canPowerUp);
    w.Hold(B::BTN_CHARGE);
    w.Step();
    ASSERT_EQ(w.player->currentStateID(), StateID::CHARGE_KI_STATE);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::CHARGE);
    auto* charge = StateWorld::State<PlayerChargeEnergyState>(w.player, StateID::CHARGE_KI_STATE);
    // The state was entered on the previous step, so about five frames of warm-up have run; the
    // pre-aura is due after 0.1 s, or six.
    w.Step(5);
    EXPECT_FALSE(charge->isActivePreChage) << "the pre-aura shows in the last 0.2 s of the 0.3 s warm-up";
    w.Step(3);
    EXPECT_TRUE(charge->isActivePreChage);
    w.Step(10);
    EXPECT_FALSE(charge->isActiveCharge);
    EXPECT_FLOAT_EQ(w.player->KI(), 50) << "no ki during the warm-up";
    // The warm-up is 18 frames counted from the entry, so the flow begins between the last check
    // and this one.
    w.Step(2);
    EXPECT_TRUE(charge->isActiveCharge);
    w.Step(40);
    float gained = w.player->KI() - 50;
    // 30 ki per second is half a point per frame, so 40 frames bring 20. The tolerance allows for
    // a frame or two of flow before the count began.
    EXPECT_NEAR(gained, 30.0f * 40 / 60, 1.0f);
    EXPECT_FLOAT_EQ(w.player->addKiVol, gained);
    EXPECT_EQ(InputGUIHandle::I()->per_up, InputGUIHandle::GaugePercent(gained / 60.0f))
        << "power-up needs 60 ki";
    // Up to full: the aura goes, the fighter stands, nothing more is gained.
    w.Step(120);
    EXPECT_FLOAT_EQ(w.player->KI(), 100);
    EXPECT_TRUE(charge->isMaxKi);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::IDLE);
    float vol = w.player->addKiVol;
    // The account holds the ki really gained, 100 - 50, and not what further charging would have
    // brought past the maximum.
    EXPECT_NEAR(vol, 50, 0.01f);
    w.Step(30);
    EXPECT_FLOAT_EQ(w.player->addKiVol, vol);
    EXPECT_EQ(w.player->currentStateID(), StateID::CHARGE_KI_STATE);
    w.Hold(B::BTN_CHARGE, false);
    w.Step();
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
}

TEST(StanceAndEndTest, ChargingAtFullKiGainsNothingAndChargesAddUp) {
    StateWorld w;
    w.Start();
    w.player->SetKI(100);
    w.Hold(B::BTN_CHARGE);
    w.Step(60);
    EXPECT_EQ(w.player->addKiVol, 0);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::IDLE);
    w.Hold(B::BTN_CHARGE, false);
    w.Step();
    // Two short charges: the power-up account keeps what both brought.
    w.player->SetKI(0);
    // Each charge pays for its own warm-up: of 50 frames some 31 bring ki, about 15 points. Two
    // together pass the 25 checked below, which one alone could not. Ki was set to 0 directly,
    // which does not touch the account, so both totals should match.
    for (int i = 0; i < 2; ++i) {
        w.Hold(B::BTN_CHARGE);
        w.Step(50);
        w.Hold(B::BTN_CHARGE, false);
        w.Step(2);
    }
    EXPECT_FLOAT_EQ(w.player->addKiVol, w.player->KI());
    EXPECT_GT(w.player->addKiVol, 25.0f);
}

TEST(StanceAndEndTest, NpcChargesLikeThePlayerButLeavesTheGaugeAlone) {
    StateWorld w;
    w.Start();
    w.npc->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    // After 18 frames of warm-up about 62 remain, worth some 31 ki on top of the starting 50.
    w.Step(80);
    EXPECT_GT(w.npc->KI(), 70);
    EXPECT_FLOAT_EQ(w.npc->addKiVol, w.npc->KI() - 50);
    // The gauge on the controls shows the player's account, so the NPC's charging must not move
    // it.
    EXPECT_EQ(InputGUIHandle::I()->per_up, 0);
    w.npc->SetKI(100);
    // Passing through idle makes the charge start anew with full ki. No frame is stepped
    // afterwards, so the clip checked is the one chosen on entry.
    w.npc->ChangeState(StateID::IDLE_STATE, nullptr);
    w.npc->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    EXPECT_EQ(StateWorld::Clip(w.npc), AnimationIndex::IDLE) << "at full ki the NPC just stands";
}

TEST(StanceAndEndTest, IntroEndsForEachFighterAndTheFightStartsWhenBothAreReady) {
    StateWorld w;
    // The fighters are not released with Start here, because the release at the end of the opening
    // is part of what is tested.
    w.player->OnIntro();
    w.npc->OnIntro();
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::INTRO);
    w.Step();
    EXPECT_TRUE(w.player->isActiveShadow) << "shown from the start";
    // The player's intro is 2 s, the NPC's 2.2 s.
    int playerReady = FramesUntil(
        w, [&] { return w.player->readyFight; }, 200);
    EXPECT_NEAR(playerReady, 120, 2);
    EXPECT_FALSE(w.npc->readyFight);
    w.Step(5);
    EXPECT_EQ(w.player->currentStateID(), StateID::INTRO) << "the intro never leaves by itself";
    int npcReady = FramesUntil(
        w, [&] { return w.npc->readyFight; }, 100);
    // npcReady is counted from after the player's wait and the five extra frames, so both are
    // added back to compare with 2.2 s, or 132 frames.
    EXPECT_NEAR(playerReady + 5 + npcReady, 133, 2);
    // The opening then takes 4.3 s: ready, the controls' entrance, fight.
    w.Step(250);
    EXPECT_EQ(w.player->currentStateID(), StateID::INTRO);
    // 4.3 s is 258 frames: at 250 the fighters are still held, and at 265 they must be free.
    w.Step(15);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
    EXPECT_TRUE(InGameGUI::I()->pauseButtonShown);
}

TEST(StanceAndEndTest, AFighterKilledInTheAirFallsSlidesBackAndOnlyThenTheOpponentsWinBegins) {
    // The NPC starts 180 units above standing height, so its death has to pass through a fall
    // before it can lie down.
    StateWorld w({-150, StateWorld::GROUND_Y, 0}, {0, 200, 0});
    w.Start();
    w.Step();
    ASSERT_FALSE(w.npc->isFacingRight);
    w.npc->SetHP(0);
    ASSERT_EQ(w.npc->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(StateWorld::Clip(w.npc), AnimationIndex::FALL);
    EXPECT_TRUE(w.npc->ghostEffect->isActive);
    auto* dead = StateWorld::State<DeadState>(w.npc, StateID::DEAD_STATE);
    EXPECT_EQ(dead->_velocity.x, 500) << "knocked away from the way it faced";
    // Starting from the initial speed lets the first frame be checked like the others: x may not
    // go back and the speed may not rise.
    float lastX = StateWorld::Pos(w.npc).x, lastVx = 500;
    int frames = 0;
    // This flag is raised once the body is down, so the loop measures the fall, and the three
    // seconds below count from its end.
    while (!InGameGUI::I()->startShowDeadOne && frames < 120) {
        w.Step();
        ++frames;
        float x = StateWorld::Pos(w.npc).x;
        EXPECT_GE(x, lastX);
        EXPECT_LE(dead->_velocity.x, lastVx);
        EXPECT_GE(dead->_velocity.x, 0) << "friction never turns the slide around";
        lastX = x;
        lastVx = dead->_velocity.x;
    }
    ASSERT_LT(frames, 120);
    EXPECT_GT(frames, 10) << "it fell for a while";
    EXPECT_GT(lastX, 100);
    EXPECT_EQ(StateWorld::Clip(w.npc), AnimationIndex::DEAD);
    EXPECT_NEAR(StateWorld::Pos(w.npc).y, StateWorld::GROUND_Y, 1.0f) << "lies on the floor";
    EXPECT_FALSE(w.npc->ghostEffect->isActive);
    // The winner celebrates 3 s after the landing, not after the death.
    w.Step(178);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    // Three seconds are 180 frames: 178 is still too early, and 181 is past the mark.
    w.Step(3);
    EXPECT_EQ(w.player->currentStateID(), StateID::WIN_STATE);
    EXPECT_TRUE(GameManager::I()->isWin);
    EXPECT_TRUE(InGameGUI::I()->startShowDeadTwo);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::WIN);
    EXPECT_EQ(w.npc->currentStateID(), StateID::DEAD_STATE);
}

TEST(StanceAndEndTest, TheNpcsWinRecordsALossAndInABossFightTheBosssDamage) {
    struct Case {
        GameMode mode;
        int bossDamaged;
    };
    // In a boss fight the recorded damage is full health less what the boss has left: 3000 - 1200
    // = 1800. Other fights record 0.
    for (const Case& c : {Case{GameMode::VERSUS, 0}, Case{GameMode::BOSS, 3000 - 1200}}) {
        SCOPED_TRACE(int(c.mode));
        StateWorld w({-100, StateWorld::GROUND_Y, 0}, {100, StateWorld::GROUND_Y, 0}, 30, c.mode);
        w.Start();
        // Set to the opposite of the expected result, so the check below shows that the loss was
        // actually written and not just left at a default.
        GameManager::I()->isWin = true;
        // The boss's health is lowered before the player dies, so it is already in place when the
        // win is recorded.
        w.npc->SetHP(1200);
        w.player->SetHP(0);
        EXPECT_TRUE(InGameGUI::I()->startShowDeadOne) << "dead on the ground at once";
        EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::DEAD);
        w.Step(185);
        ASSERT_EQ(w.npc->currentStateID(), StateID::WIN_STATE);
        EXPECT_FALSE(GameManager::I()->isWin);
        EXPECT_EQ(DataManager::I()->saveData.bossData.bossDamaged, c.bossDamaged);
    }
}

TEST(StanceAndEndTest, AWinnerInTheAirComesDownBeforeCelebrating) {
    StateWorld w({-100, 250, 0}, {100, StateWorld::GROUND_Y, 0});
    w.Start();
    w.npc->SetHP(0);
    // The loser dies on the ground, so the three-second wait starts at once and the win state is
    // entered while the player is still in the air.
    w.Step(181);
    ASSERT_EQ(w.player->currentStateID(), StateID::WIN_STATE);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::MOVE_DOWN);
    EXPECT_FALSE(InGameGUI::I()->startShowDeadTwo);
    int frames = FramesUntil(
        w, [] { return InGameGUI::I()->startShowDeadTwo; }, 120);
    // From 250 down to where it counts as standing, under 500 units/s^2.
    EXPECT_GT(frames, 20);
    // Falling the full 230 units from rest at 500 units/s^2 takes sqrt(2 * 230 / 500), about 0.96
    // s or 58 frames, which is the longest the descent should last.
    EXPECT_LT(frames, 60);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::WIN);
    EXPECT_NEAR(StateWorld::Pos(w.player).y, StateWorld::GROUND_Y, 1.0f) << "on the floor, not above it";
}

} // namespace
