#include <gtest/gtest.h>

#include "MeleeTestSupport.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/states/melee/AtkComboState.h"
#include "game/fighter/states/melee/TeleportAtkState.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Far apart, so no blow lands unless a test says so.
struct MeleeComboTest : ::testing::Test {
    MeleeWorld w{{-250, 20, 0}, {250, 20, 0}};

    void Landed(BaseCharacter* f, StateID while_in) {
        if (f->currentStateID() == while_in)
            f->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
    }
};

struct Expect {
    StateID state;
    int frame; // frames after the step was entered
};

struct ComboCase {
    const char* name;
    StateID start;
    int landedFrom;           // the starting step's blow lands on this frame; -1 never
    std::vector<int> presses; // frames of attack presses
    bool stick;               // the stick is held right throughout
    std::vector<Expect> expected;
};

// The shipped first fighter: step 0 ends at 0.34 s, step 1 needs a landed blow (0.36 s), step 2 needs one and
// teleports up-right in 0.12 s, step 3 ends at 0.5 s. AtkDelay 0.105 s: the seventh frame is past it.
TEST_F(MeleeComboTest, PlayerComboStepsFollowTheBufferedPressAndTheirData) {
    // clang-format off
    const std::vector<ComboCase> cases = {
        {"three early presses buffer one step", StateID::ATTACK_COMBO_0_STATE, -1, {1, 3, 5}, false,
         {{StateID::ATTACK_COMBO_1_STATE, 7}, {StateID::IDLE_STATE, 7 + 22}}},
        {"a press after AtkDelay chains on the next frame", StateID::ATTACK_COMBO_0_STATE, -1, {10}, false,
         {{StateID::ATTACK_COMBO_1_STATE, 11}, {StateID::IDLE_STATE, 11 + 22}}},
        {"no press ends the step at its end time", StateID::ATTACK_COMBO_0_STATE, -1, {}, false,
         {{StateID::IDLE_STATE, 21}}},
        {"the stick held at the end walks on", StateID::ATTACK_COMBO_0_STATE, -1, {}, true,
         {{StateID::MOVE_STATE, 21}}},
        {"a step that needs a landed blow does not chain on a miss", StateID::ATTACK_COMBO_1_STATE, -1, {2}, false,
         {{StateID::IDLE_STATE, 22}}},
        {"the press used on a miss is the step's only one", StateID::ATTACK_COMBO_1_STATE, 10, {2, 12}, false,
         {{StateID::IDLE_STATE, 22}}},
        {"a landed blow chains the step that needs one", StateID::ATTACK_COMBO_1_STATE, 0, {2}, false,
         {{StateID::ATTACK_COMBO_2_STATE, 7}, {StateID::IDLE_STATE, 7 + 26}}},
        {"a dash step teleports before the last step", StateID::ATTACK_COMBO_2_STATE, 0, {2}, false,
         {{StateID::TELEPORT_STATE, 7}, {StateID::ATTACK_COMBO_3_STATE, 7 + 12}, {StateID::IDLE_STATE, 7 + 12 + 31}}},
    };
    // clang-format on
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeleeWorld m{{-250, 20, 0}, {250, 20, 0}};
        ASSERT_NEAR(m.player->levelPowerInfo->AtkDelay, MeleeWorld::ATK_DELAY, 1e-6);
        InGameManager::I()->TeleAtkCounter = 3;
        m.player->SetKI(100);
        m.input.SetScriptedAxis("Horizontal", c.stick ? 1.0f : 0.0f);
        m.player->ChangeState(c.start, nullptr);
        m.changes.clear();
        int f0 = m.frame;
        m.Run(60, [&](int f) {
            m.PressAt(InputManager::BTN_ATK, c.presses)(f - f0);
            if (c.landedFrom >= 0 && f - f0 >= c.landedFrom) Landed(m.player, c.start);
        });
        std::vector<StateChange> mine;
        for (const StateChange& ch : m.changes)
            if (ch.player) mine.push_back(ch);
        ASSERT_EQ(mine.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const StateChange& got = mine[i];
            EXPECT_EQ(got.to, c.expected[i].state) << "change " << i;
            // Timers run in float seconds; a step boundary that falls on an exact frame may round either way.
            EXPECT_NEAR(got.frame - f0, c.expected[i].frame, 1) << "change " << i;
        }
        if (c.start == StateID::ATTACK_COMBO_2_STATE) {
            EXPECT_EQ(InGameManager::I()->TeleAtkCounter, 0) << "reaching the last step starts a new chain";
            EXPECT_GT(m.player->transform().position().x, 200) << "the dash step ended next to the opponent";
        }
    }
}

TEST_F(MeleeComboTest, AfterAtkDelayBlockBeatsChargeAndNothingCutsInBefore) {
    struct Case {
        bool block, charge;
        StateID expected;
    };
    for (Case c : {Case{true, true, StateID::BLOCK_STATE}, Case{false, true, StateID::CHARGE_KI_STATE}}) {
        MeleeWorld m{{-250, 20, 0}, {250, 20, 0}};
        m.input.SetScriptedButton(InputManager::BTN_BLOCK, c.block);
        m.input.SetScriptedButton(InputManager::BTN_CHARGE, c.charge);
        m.player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
        m.changes.clear();
        m.Run(10);
        ASSERT_EQ(m.PlayerStates().size(), 1u);
        EXPECT_EQ(m.changes[0].to, c.expected);
        EXPECT_NEAR(m.changes[0].frame - 1, 7, 1) << "held from the first frame, honoured after AtkDelay";
    }
}

TEST_F(MeleeComboTest, TheLungeDecaysLinearlyAndStopsOnTheFirstContact) {
    w.player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    auto* step = dynamic_cast<AtkComboState*>(w.player->currentState);
    ASSERT_TRUE(step);
    const PushData push = step->movePushData; // combo lunge: 260 u/s, 1300 u/s^2 for 0.2 s
    ASSERT_GT(push.speed, 0);
    float x0 = w.player->transform().position().x;
    w.Run(1);
    EXPECT_NEAR(w.player->transform().position().x - x0, push.speed / 60.0f, 1e-3);
    EXPECT_NEAR(step->_atkSpeed, push.speed - push.friction / 60.0f, 1e-3);
    step->RefreshState(std::make_shared<AtkStateParam>(false, true)); // blocked
    float x1 = w.player->transform().position().x;
    w.Run(3);
    EXPECT_FLOAT_EQ(w.player->transform().position().x, x1) << "a blocked blow stops the lunge";
}

TEST_F(MeleeComboTest, TeleportAttackChainStopsAtFourUntilTheLastComboStepComesAgain) {
    MeleeWorld m; // close together
    // The victim stays put and reeling: these tests count the attacker's chain only.
    FighterWorld::Probe(m.npc, {StateID::HIT_NORMAL_STATE, StateID::HIT_HARD_STATE});
    m.npc->canBeTeleAtk = true;
    m.player->SetKI(100);
    InGameManager::I()->TeleAtkCounter = 3;
    m.player->ChangeState(StateID::ATTACK_COMBO_2_STATE, nullptr);
    m.changes.clear();
    std::vector<int> combo;
    for (int f = 0; f < 400; f += 4)
        combo.push_back(f);
    int f0 = m.frame;
    m.Run(400, [&](int f) {
        m.PressAt(InputManager::BTN_ATK, {2})(f - f0);
        m.PressAt(InputManager::BTN_COMBO, combo)(f - f0);
        if (m.player->currentStateID() == StateID::ATTACK_COMBO_2_STATE)
            m.player->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
    });
    int teleAtks = 0;
    for (StateID s : m.PlayerStates())
        teleAtks += s == StateID::TELEPORT_ATK_STATE;
    EXPECT_EQ(teleAtks, TeleportAtkState::MAX_CHAIN);
    EXPECT_EQ(InGameManager::I()->TeleAtkCounter, 4);
    EXPECT_EQ(m.player->currentStateID(), StateID::IDLE_STATE)
        << "the fifth was refused; the last one ran out";
    EXPECT_FALSE(m.player->CanEnterState(StateID::TELEPORT_ATK_STATE));
    EXPECT_LE(m.player->KI(), 100 - 4 * 10 + 8 * 2.5f)
        << "each costs its ki (landed blows give a little back)";

    // Reaching the last combo step again opens a new chain.
    m.player->SetKI(100);
    m.player->ChangeState(StateID::ATTACK_COMBO_2_STATE, nullptr);
    m.changes.clear();
    f0 = m.frame;
    m.Run(60, [&](int f) {
        m.PressAt(InputManager::BTN_ATK, {2})(f - f0);
        m.PressAt(InputManager::BTN_COMBO, combo)(f - f0);
        if (m.player->currentStateID() == StateID::ATTACK_COMBO_2_STATE)
            m.player->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
    });
    EXPECT_NE(m.FirstFrame(true, StateID::TELEPORT_ATK_STATE), -1);
    EXPECT_EQ(InGameManager::I()->TeleAtkCounter, 1);
}

TEST_F(MeleeComboTest, TeleportAttackClipFollowsTheDirectionItArrivesFrom) {
    const std::vector<std::pair<Direction, int>> rows = {
        {Direction::LEFT, AnimationIndex::TELEPORT_ATK_BACK},
        {Direction::RIGHT, AnimationIndex::TELEPORT_ATK_FORWARD},
        {Direction::DOWN, AnimationIndex::TELEPORT_ATK_UP},
        {Direction::LEFT_DOWN, AnimationIndex::TELEPORT_ATK_UP},
        {Direction::RIGHT_DOWN, AnimationIndex::TELEPORT_ATK_UP},
        {Direction::UP, AnimationIndex::TELEPORT_ATK_DOWN},
        {Direction::LEFT_UP, AnimationIndex::TELEPORT_ATK_DOWN},
        {Direction::RIGHT_UP, AnimationIndex::TELEPORT_ATK_DOWN},
        {Direction::NONE, AnimationIndex::TELEPORT_ATK_FORWARD},
    };
    for (auto [dir, clip] : rows)
        EXPECT_EQ(TeleportAtkState::ClipFor(dir), clip) << int(dir);
}

TEST_F(MeleeComboTest, NpcStepsAskTheBotOnceAndChainThroughTheOpenerOrTheTeleport) {
    // The second fighter: step 1 needs a landed blow and chains through the strong-attack opener.
    w.npc->ChangeState(StateID::ATTACK_COMBO_1_STATE, nullptr);
    w.npc->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
    w.Run(10);
    EXPECT_EQ(w.npc->currentStateID(), StateID::SUPER_ATK_BEGIN_STATE);
    EXPECT_EQ(w.npc->queueState, StateID::ATTACK_COMBO_2_STATE);

    // A missed step ends by itself; the last step starts a new teleport-attack chain.
    InGameManager::I()->TeleAtkCounter = 4;
    w.npc->ClearQueueState();
    w.npc->ChangeState(StateID::ATTACK_COMBO_3_STATE, nullptr);
    w.changes.clear();
    w.Run(40);
    EXPECT_EQ(InGameManager::I()->TeleAtkCounter, 0);
    ASSERT_EQ(w.changes.size(), 1u);
    EXPECT_EQ(w.changes[0].to, StateID::IDLE_STATE);
}

} // namespace

namespace {

// End to end: the rig's clips pick the hit data and swing the attack boxes; no landed flag is injected.
TEST(MeleeComboPlayTest, MashingAttackNextToTheOpponentChainsOnRealLandedBlows) {
    MeleeWorld m{{-20, 20, 0}, {45, 20, 0}};
    // The shipped first level's AtkDelay: each blow lands before its step may be followed.
    for (auto& r : ConfigDataManager::configWarriorPower->records)
        r.AtkDelay = 0.25f;
    m.player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    m.changes.clear();
    // Mash through the first steps only: once the chain is over, idle would take further presses as a new
    // combo.
    std::vector<int> presses;
    for (int f = 0; f < 54; f += 3)
        presses.push_back(f);
    int hp = m.npc->HP();
    int f0 = m.frame;
    m.Run(120, [&](int f) { m.PressAt(InputManager::BTN_ATK, presses)(f - f0); });
    std::vector<StateID> got = m.PlayerStates();
    ASSERT_GE(got.size(), 2u);
    // Steps that need a landed blow: reaching each next step proves the blow landed through the rig.
    EXPECT_EQ(got[0], StateID::ATTACK_COMBO_1_STATE);
    EXPECT_EQ(got[1], StateID::ATTACK_COMBO_2_STATE);
    // The third blow lands too, so its dash-chained teleport carries the fighter into the finisher.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[2], StateID::TELEPORT_STATE);
    EXPECT_EQ(got[3], StateID::ATTACK_COMBO_3_STATE);
    EXPECT_LT(m.npc->HP(), hp);
    EXPECT_NE(m.FirstFrame(false, StateID::HIT_NORMAL_STATE), -1) << "the blows make the victim flinch";
    EXPECT_EQ(m.player->currentStateID(), StateID::IDLE_STATE);
}

} // namespace
