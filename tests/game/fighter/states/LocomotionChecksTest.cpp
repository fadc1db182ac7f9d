// Which state the player's idle, move and charge states choose for a frame of controls, in their order of
// precedence; the NPC's twins hand the same moment to the bot.
#include <gtest/gtest.h>

#include "StateTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

using B = InputManager;

// Everything the checks may enter, as probes: the sequence is then exactly what the check chose.
constexpr std::initializer_list<StateID> TARGETS = {StateID::BLOCK_STATE,
                                                    StateID::CHARGE_KI_STATE,
                                                    StateID::KI_BLAST_STATE,
                                                    StateID::ATTACK_COMBO_0_STATE,
                                                    StateID::DASH_STATE,
                                                    StateID::SPECIAL_SKILL_STATE,
                                                    StateID::SPECIAL_COMBO_BEGIN,
                                                    StateID::POWER_UP_STATE,
                                                    StateID::TRANSFORM_STATE,
                                                    StateID::KI_BEAM_STATE,
                                                    StateID::SUPER_ATK_BEGIN_STATE,
                                                    StateID::COUNTER_STATE,
                                                    StateID::TELEPORT_STATE};

// One row is one fresh world and one judged frame. `refused` lists states that turn their entry
// down, and an `expected` equal to the starting state means that nothing was entered.
struct Case {
    const char* name;
    std::vector<const char*> held; // held through the frame (presses count on this frame)
    float moveX, moveY;
    std::vector<StateID> refused;
    StateID expected;
};

// The state under test must stay real, so its own entry is kept out of the probe list. Of the
// three starting states only CHARGE_KI_STATE is in TARGETS; for idle and move the copy is the
// whole list.
std::vector<StateID> Without(std::initializer_list<StateID> all, StateID skip) {
    std::vector<StateID> out;
    for (StateID s : all)
        if (s != skip) out.push_back(s);
    return out;
}

// Builds a world per row, brings the player into `from`, swaps the controls for the row's own and
// steps once. Since the states that can be entered are probes, the current state after that step
// is the check's own choice and not the result of a later change.
void RunCases(StateID from, const std::vector<Case>& cases,
              SpecialSkillType special = SpecialSkillType::Normal) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateWorld w;
        w.player->SpecialSkillType = special;
        for (StateID id : Without(TARGETS, from))
            w.player->allState[size_t(id)] = std::make_unique<ProbeState>(id, nullptr);
        // This has to follow the probe loop: it overwrites the same slots, so in the other order
        // the probes would replace the refusing states and the refusal rows would see an ordinary
        // entry.
        for (StateID id : c.refused)
            w.player->allState[size_t(id)] = std::make_unique<RefusingState>(id, nullptr);
        w.Start();
        if (from != StateID::IDLE_STATE) {
            // Reach the state under test the way a player does, then hold its own control on.
            if (from == StateID::MOVE_STATE) w.Stick(1, 0);
            if (from == StateID::CHARGE_KI_STATE) w.Hold(B::BTN_CHARGE);
            w.Step();
            // A failed ASSERT returns from RunCases as a whole, so the remaining rows do not run
            // either.
            ASSERT_EQ(w.player->currentStateID(), from);
        }
        // The control that led into the state is dropped here without a step in between. A charge
        // row must therefore list BTN_CHARGE again to keep charging; one that leaves it out tests
        // the release.
        w.ReleaseAll();
        w.Stick(c.moveX, c.moveY);
        for (const char* b : c.held)
            w.Hold(b);
        w.Step();
        EXPECT_EQ(w.player->currentStateID(), c.expected);
    }
}

// Neighbouring rows hold two controls each, and together they chain the order: block, charge, ki,
// attack, movement, teleport, special, transform. The refusal rows show what happens when the
// winner cannot be entered. A refused ki blast leaves the player in idle although attack is held
// too, so the check does not go on to the next control. Transform is the exception: a refused
// POWER_UP_STATE falls through to TRANSFORM_STATE.
TEST(LocomotionChecksTest, PlayerIdleFollowsItsPrecedence) {
    RunCases(StateID::IDLE_STATE,
             {
                 {"block beats charge", {B::BTN_BLOCK, B::BTN_CHARGE}, 0, 0, {}, StateID::BLOCK_STATE},
                 {"charge beats ki", {B::BTN_CHARGE, B::BTN_KI}, 0, 0, {}, StateID::CHARGE_KI_STATE},
                 {"ki beats attack", {B::BTN_KI, B::BTN_ATK}, 0, 0, {}, StateID::KI_BLAST_STATE},
                 {"a refused ki blast still takes the frame",
                  {B::BTN_KI, B::BTN_ATK},
                  0,
                  0,
                  {StateID::KI_BLAST_STATE},
                  StateID::IDLE_STATE},
                 {"attack beats movement", {B::BTN_ATK}, 1, 0, {}, StateID::ATTACK_COMBO_0_STATE},
                 {"movement beats teleport", {B::BTN_TELEPORT}, 0, -1, {}, StateID::MOVE_STATE},
                 {"teleport dashes", {B::BTN_TELEPORT, B::BTN_SPECIAL}, 0, 0, {}, StateID::DASH_STATE},
                 {"a refused dash takes the frame",
                  {B::BTN_TELEPORT, B::BTN_SPECIAL},
                  0,
                  0,
                  {StateID::DASH_STATE},
                  StateID::IDLE_STATE},
                 {"special beats transform",
                  {B::BTN_SPECIAL, B::BTN_TRANSFORM_POWER},
                  0,
                  0,
                  {},
                  StateID::SPECIAL_SKILL_STATE},
                 {"transform powers up", {B::BTN_TRANSFORM_POWER}, 0, 0, {}, StateID::POWER_UP_STATE},
                 {"else transforms",
                  {B::BTN_TRANSFORM_POWER},
                  0,
                  0,
                  {StateID::POWER_UP_STATE},
                  StateID::TRANSFORM_STATE},
                 {"else only warns",
                  {B::BTN_TRANSFORM_POWER},
                  0,
                  0,
                  {StateID::POWER_UP_STATE, StateID::TRANSFORM_STATE},
                  StateID::IDLE_STATE},
                 {"combo and push do nothing", {B::BTN_COMBO, B::BTN_PUSH_KI}, 0, 0, {}, StateID::IDLE_STATE},
             });
}

// The button is the same as in the idle table; only the player's SpecialSkillType differs, and it
// alone turns SPECIAL_SKILL_STATE into SPECIAL_COMBO_BEGIN.
TEST(LocomotionChecksTest, PlayerSpecialOfTheComboKindOpensTheSpecialCombo) {
    RunCases(StateID::IDLE_STATE, {{"combo kind", {B::BTN_SPECIAL}, 0, 0, {}, StateID::SPECIAL_COMBO_BEGIN}},
             SpecialSkillType::Combo);
}

// The order is not that of idle: transform comes before ki, and special before teleport. Most rows
// keep the stick at 1 because a centred stick ends the walk, and that check comes ahead of special
// and teleport. With special held and the stick centred the player goes to idle, while attack is
// still taken on such a frame.
TEST(LocomotionChecksTest, PlayerMoveFollowsItsPrecedence) {
    RunCases(
        StateID::MOVE_STATE,
        {
            {"block beats charge", {B::BTN_BLOCK, B::BTN_CHARGE}, 1, 0, {}, StateID::BLOCK_STATE},
            {"charge beats transform",
             {B::BTN_CHARGE, B::BTN_TRANSFORM_POWER},
             1,
             0,
             {},
             StateID::CHARGE_KI_STATE},
            {"transform beats ki", {B::BTN_TRANSFORM_POWER, B::BTN_KI}, 1, 0, {}, StateID::POWER_UP_STATE},
            {"ki beats attack", {B::BTN_KI, B::BTN_ATK}, 1, 0, {}, StateID::KI_BLAST_STATE},
            {"attack beats stopping", {B::BTN_ATK}, 0, 0, {}, StateID::ATTACK_COMBO_0_STATE},
            {"stopping beats special", {B::BTN_SPECIAL}, 0, 0, {}, StateID::IDLE_STATE},
            {"special beats teleport",
             {B::BTN_SPECIAL, B::BTN_TELEPORT},
             1,
             0,
             {},
             StateID::SPECIAL_SKILL_STATE},
            {"a refused special takes the frame",
             {B::BTN_SPECIAL, B::BTN_TELEPORT},
             1,
             0,
             {StateID::SPECIAL_SKILL_STATE},
             StateID::MOVE_STATE},
            {"teleport dashes", {B::BTN_TELEPORT}, 1, 0, {}, StateID::DASH_STATE},
            {"keeps moving", {B::BTN_COMBO}, 0, 1, {}, StateID::MOVE_STATE},
        });
}

// Rows without BTN_CHARGE are the frame of release. Attack is checked before the release, so
// letting go and striking together still gives the strong attack. Block depends on the charge
// button: without it the release wins and the player goes to idle, with it the result is
// COUNTER_STATE, even with teleport held as well.
TEST(LocomotionChecksTest, PlayerChargeFollowsItsPrecedence) {
    RunCases(StateID::CHARGE_KI_STATE,
             {
                 {"ki beam beats attack",
                  {B::BTN_CHARGE, B::BTN_KI, B::BTN_ATK},
                  0,
                  0,
                  {},
                  StateID::KI_BEAM_STATE},
                 {"strong attack beats release", {B::BTN_ATK}, 0, 0, {}, StateID::SUPER_ATK_BEGIN_STATE},
                 {"release returns to idle", {B::BTN_BLOCK}, 0, 0, {}, StateID::IDLE_STATE},
                 {"block while charging is a counter stance",
                  {B::BTN_CHARGE, B::BTN_BLOCK, B::BTN_TELEPORT},
                  0,
                  0,
                  {},
                  StateID::COUNTER_STATE},
                 {"teleport", {B::BTN_CHARGE, B::BTN_TELEPORT}, 0, 0, {}, StateID::TELEPORT_STATE},
                 {"refused teleport keeps charging",
                  {B::BTN_CHARGE, B::BTN_TELEPORT},
                  0,
                  0,
                  {StateID::TELEPORT_STATE},
                  StateID::CHARGE_KI_STATE},
                 {"movement keeps charging", {B::BTN_CHARGE}, 1, 1, {}, StateID::CHARGE_KI_STATE},
             });
}

// The charge state does two things besides the change itself: it names the follow-up in queueState
// and passes a push parameter to the opener. Both are read back here.
TEST(LocomotionChecksTest, StrongAttackFromTheChargeQueuesTheStrongAttackWithTheOpenerPush) {
    StateWorld w;
    // Probes stand in for the opener and its follow-up, so that the queue and the parameter can be
    // read as the charge state left them.
    StateWorld::Probes(w.player, {StateID::SUPER_ATK_BEGIN_STATE, StateID::SUPER_ATK_STATE});
    w.Start();
    w.Hold(B::BTN_CHARGE);
    // The charge must be entered on a frame of its own. Idle ranks charge above attack, so
    // pressing both at once would only start the charge.
    w.Step();
    w.Press({B::BTN_ATK});
    ASSERT_EQ(w.player->currentStateID(), StateID::SUPER_ATK_BEGIN_STATE);
    EXPECT_EQ(w.player->queueState, StateID::SUPER_ATK_STATE);
    auto* begin = FighterWorld::ProbeAt(w.player, StateID::SUPER_ATK_BEGIN_STATE);
    // The cast gives null for a missing parameter or one of another type, which is why the next
    // line asserts before it is dereferenced.
    auto push = std::dynamic_pointer_cast<PushMoveSateParam>(begin->lastParam);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->movePushType, PushType::SUPER_BEGIN_ATTACK);
}

TEST(LocomotionChecksTest, NpcStatesWaitForTheirBot) {
    // The bot chooses nothing yet: an NPC put into each state stays there, whatever the player presses.
    for (StateID s : {StateID::IDLE_STATE, StateID::MOVE_STATE, StateID::CHARGE_KI_STATE}) {
        SCOPED_TRACE(int(s));
        StateWorld w;
        w.Start();
        w.npc->ChangeState(s, nullptr);
        // Block with no charge button would move a player out of each of these states: idle and
        // move go to BLOCK_STATE, and a charge ends in idle. An NPC that read the player's
        // controls would therefore show up in all three runs.
        w.Hold(B::BTN_BLOCK);
        w.Step(30);
        EXPECT_EQ(w.npc->currentStateID(), s);
    }
}

} // namespace
