/*
 * Exercises teleporting, the counter stance and the two counter strikes with two live fighters. A
 * test puts a fighter into a state with ChangeState, steps the world with Run, then checks the
 * recorded state changes, ki, health and positions. Frame numbers come from seconds at 60 frames
 * per second and count from the moment the state was entered. Tests that alter a fighter's data
 * edit a private copy first, then call LoadStateData, and only then enter the state, because the
 * states take their data from that load.
 */
#include <gtest/gtest.h>

#include "MeleeTestSupport.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/states/locomotion/TeleportState.h"
#include "game/fighter/states/melee/CounterATKState.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

struct MeleeTeleportCounterTest : ::testing::Test {
    MeleeWorld w{{-200, 20, 0}, {100, 20, 0}};
};

TEST_F(MeleeTeleportCounterTest, TeleportWithAndWithoutAnArgument) {
    struct Case {
        const char* name;
        bool withArg;
        Direction dir;
        float expectedKiSpent;
        // Rounded to frames: 0.15 + 0.08 = 0.23 s is 13.8, so 14; the sent teleport brings its own
        // 0.12 s, and 0.20 s is 12.
        int endFrame; // teleport time + 0.08 s
    };
    // The first fighter: teleportTime 0.15 s, kiCost 8.
    for (Case c : {Case{"own teleport pays and appears behind", false, Direction::NONE, 8, 14},
                   Case{"sent teleport is free and picks its side", true, Direction::RIGHT_UP, 0, 12}}) {
        SCOPED_TRACE(c.name);
        MeleeWorld m{{-200, 20, 0}, {100, 20, 0}};
        m.player->SetKI(50);
        // Taken before the teleport starts, so nothing the teleport does can shift the target it
        // is compared with.
        engine::Vector3 expected = m.npc->moveHandler->CalDashAtkPosition(c.dir);
        ASSERT_TRUE(m.player->CanEnterState(StateID::TELEPORT_STATE));
        m.player->ChangeState(StateID::TELEPORT_STATE,
                              c.withArg ? std::make_shared<TeleportSateParam>(c.dir, 0.12f, false) : nullptr);
        EXPECT_FLOAT_EQ(m.player->KI(), 50 - c.expectedKiSpent);
        m.changes.clear();
        bool sawTeleportFlag = false;
        int f0 = m.frame;
        // The script runs before each step, so it sees the flag as the previous frame left it. The
        // result is accumulated because the flag is down again by the end of the run.
        m.Run(30, [&](int) { sawTeleportFlag = sawTeleportFlag || InGameManager::I()->player_teleport; });
        EXPECT_TRUE(sawTeleportFlag) << "the battle knows the player reappeared";
        EXPECT_FALSE(InGameManager::I()->player_teleport) << "cleared when the teleport ends";
        ASSERT_EQ(m.PlayerStates().size(), 1u);
        EXPECT_EQ(m.changes[0].to, StateID::IDLE_STATE) << "nothing queued";
        EXPECT_NEAR(m.changes[0].frame - f0, c.endFrame, 1);
        EXPECT_NEAR(m.player->transform().position().x, expected.x, 1e-3);
        EXPECT_NEAR(m.player->transform().position().y, expected.y, 1e-3);
    }
}

TEST_F(MeleeTeleportCounterTest, TeleportIsRefusedShortOfKiOrWhenForbidden) {
    // The NPC goes first: the player's refusal below raises the warning, which would spoil the
    // check that the NPC raises none.
    w.npc->SetKI(0);
    EXPECT_FALSE(w.npc->CanEnterState(StateID::TELEPORT_STATE));
    EXPECT_FALSE(InGameGUI::I()->IsInvoking("warning_off")) << "the NPC is refused without a warning";
    w.player->SetKI(7.9f);
    EXPECT_FALSE(w.player->CanEnterState(StateID::TELEPORT_STATE));
    EXPECT_TRUE(InGameGUI::I()->IsInvoking("warning_off")) << "the player sees the low-ki warning";
    // Exactly the cost of 8 is enough, while 7.9 was not. The ki stays at 8 below, so only
    // dontTeleport can cause the last refusal.
    w.player->SetKI(8);
    EXPECT_TRUE(w.player->CanEnterState(StateID::TELEPORT_STATE));
    w.player->dontTeleport = true;
    EXPECT_FALSE(w.player->CanEnterState(StateID::TELEPORT_STATE));
}

// The first fighter's counter: window 0.35 s, stance 0.6 s; counter strike 1 (0.5 s) teleports up in
// 0.14 s keeping the body upright; strike 2 ends at 0.6 s.
TEST_F(MeleeTeleportCounterTest, CounterWindowDecidesBetweenTheCounterAndTheHit) {
    struct Case {
        const char* name;
        // Frames after entering the stance; -1 never matches, so no blow is dealt. Frame 5 is
        // about 0.08 s, inside the 0.35 s window; frame 25 is about 0.42 s, past the window but
        // still within the 0.6 s stance.
        int hitFrame;
        std::vector<StateID> expected;
    };
    const std::vector<Case> cases = {
        {"inside the window the counter fires",
         5,
         {StateID::COUNTER_ATK_0_STATE, StateID::TELEPORT_STATE, StateID::COUNTER_ATK_1_STATE,
          StateID::IDLE_STATE}},
        {"after the window the blow is taken", 25, {StateID::HIT_NORMAL_STATE, StateID::IDLE_STATE}},
        {"no blow: the stance ends in idle", -1, {StateID::IDLE_STATE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeleeWorld m{{-200, 20, 0}, {100, 20, 0}};
        const HitData* blow = m.npc->GetHitData(HitDataIndexName::ATK_COMBO_1);
        ASSERT_TRUE(blow && blow->canCounter);
        m.player->ChangeState(StateID::COUNTER_STATE, nullptr);
        EXPECT_TRUE(m.player->canCounterAtk);
        m.changes.clear();
        int npcHp = m.npc->HP(), playerHp = m.player->HP();
        int f0 = m.frame;
        m.Run(150, [&](int f) {
            // The blow is handed over directly, so the 300 units between the fighters do not
            // matter. Run notes the state before calling this script, so a change made here is
            // still recorded.
            if (f - f0 == c.hitFrame) m.player->OnGetHit(blow, {}, {1, 0, 0}, m.npc->damage_base);
        });
        EXPECT_EQ(m.PlayerStates(), c.expected);
        EXPECT_FALSE(m.player->canCounterAtk) << "the window is closed once the stance is left";
        // Must match the first row's hitFrame: with another positive number there, that row would
        // fall to the branch below, which expects the player to lose health.
        if (c.hitFrame == 5) {
            EXPECT_LT(m.npc->HP(), npcHp) << "the counter hit the attacker";
            EXPECT_EQ(m.player->HP(), playerHp);
        } else if (c.hitFrame > 0) {
            EXPECT_LT(m.player->HP(), playerHp);
        }
    }
}

TEST_F(MeleeTeleportCounterTest, ARefreshAfterTheWindowDoesNotFireTheCounter) {
    w.player->ChangeState(StateID::COUNTER_STATE, nullptr);
    // About 0.42 s, short of the 0.6 s stance, so the refresh still reaches the counter state.
    w.Run(25); // past canCounterTime 0.35 s
    EXPECT_FALSE(w.player->canCounterAtk);
    w.player->currentState->RefreshState(nullptr);
    EXPECT_EQ(w.player->currentStateID(), StateID::COUNTER_STATE);
}

TEST_F(MeleeTeleportCounterTest, CounterAttackSpawnsItsEffectsOnTimeAndReturnsWhatItKept) {
    auto data = MeleeWorld::EditData(w.player);
    ASSERT_FALSE(data->counterStateData.empty());
    ParticleEffect& flash = data->counterStateData[0].particleFx.at(0); // at 0.05 s
    // With this off, the strike holds the effect in prepareFxSpawn until it exits, which lets the
    // test follow it.
    flash.isAutoDestroy = false;
    data->counterStateData[0].needDash = false;
    w.player->LoadStateData();
    w.player->ChangeState(StateID::COUNTER_ATK_0_STATE, nullptr);
    auto* strike = dynamic_cast<CounterATKState*>(w.player->currentState);
    ASSERT_TRUE(strike);
    // Two frames are 0.033 s, before the effect's 0.05 s; two more make 0.067 s, just after it.
    w.Run(2);
    EXPECT_TRUE(strike->prepareFxSpawn.empty()) << "not before its time";
    w.Run(2);
    ASSERT_EQ(strike->prepareFxSpawn.size(), 1u);
    engine::Transform* fx = strike->prepareFxSpawn[0].Get();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    engine::Vector3 at = w.player->CalculatorSpawnPosition(flash.offset);
    EXPECT_NEAR(fx->position().x, at.x, 1e-3);
    EXPECT_NEAR(fx->localRotation, 0.0f, 1e-3) << "no zAngle: pointed at the opponent (straight right)";
    // Stepping singly stops on the frame the strike is left; the limit of 60 keeps a strike that
    // never ends from hanging the test.
    for (int f = 0; f < 60 && w.player->currentState == strike; ++f)
        w.Run(1);
    EXPECT_EQ(w.player->currentStateID(), StateID::COUNTER_ATK_1_STATE) << "no dash: straight to the second";
    EXPECT_TRUE(strike->prepareFxSpawn.empty());
    // Checked on the frame of the change: the second strike reuses the pooled copy a few frames later.
    EXPECT_FALSE(fx->gameObject().activeSelf()) << "returned to the pool on exit";
}

TEST(MeleeCounterSkillTest, CounterProjectileIsASkillOfTheFighterAndGoesBackWhenTheStrikeEnds) {
    MeleeWorld w{{-200, 20, 0}, {100, 20, 0}, true};
    auto data = MeleeWorld::EditData(w.player);
    ASSERT_GE(data->counterStateData.size(), 2u);
    Projectile& wave = data->counterStateData[1].projectile.at(0); // at 0.18 s
    wave.prefab = "Skills/counter_wave";
    wave.isAutoDestroy = false;
    w.player->LoadStateData();
    w.player->ChangeState(StateID::COUNTER_ATK_1_STATE, nullptr);
    auto* strike = dynamic_cast<CounterATKState*>(w.player->currentState);
    ASSERT_TRUE(strike);
    // 12 frames are 0.2 s, just past the projectile's 0.18 s and well before the strike ends at
    // 0.6 s.
    w.Run(12);
    ASSERT_EQ(strike->projectileSpawn.size(), 1u);
    engine::Transform* t = strike->projectileSpawn[0].Get();
    ASSERT_TRUE(t);
    auto* skill = t->gameObject().GetComponent<BaseSkill>();
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->m_Owner.Get(), w.player) << "initialised as the fighter's skill";
    for (int f = 0; f < 60 && w.player->currentState == strike; ++f)
        w.Run(1);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_TRUE(strike->projectileSpawn.empty());
}

} // namespace
