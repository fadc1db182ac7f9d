// The autopilot plays the player's fighter with the bot's rules, through the controls only.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/ai/AutoPilot.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"
#include "game/sim/BattleSimulation.h"

using namespace vaeloria;

namespace {
// Runs whole battles with the autopilot on the player's side and checks that it goes through the
// input controls instead of setting states directly. PilotChoice sets up the battle, Player
// fetches the live fighter, and ControlBehind names the control that should have been active when
// a state changed. The second test relies on the seed alone deciding the outcome.
BattleChoice PilotChoice(int pilotLevel, int npcLevel) {
    BattleChoice c;
    c.autopilot = true;
    c.pilotLevel = pilotLevel;
    c.npcLevel = npcLevel;
    return c;
}

// Returns null while no battle is live, which callers have to check.
PlayerControl* Player() {
    InGameManager* m = InGameManager::Live();
    return m ? static_cast<PlayerControl*>(m->playerP1.Get()) : nullptr;
}

// Which control the player's states answer with each change a person starts from a free or charging stance.
const char* ControlBehind(StateID from, StateID to, const InputManager& in) {
    bool free = from == StateID::IDLE_STATE || from == StateID::MOVE_STATE;
    bool charging = from == StateID::CHARGE_KI_STATE;
    // Null means that the change is explained. Changes not listed here also give null, so
    // follow-up states and reactions to hits are not held against the pilot.
    if (free && to == StateID::ATTACK_COMBO_0_STATE) return in.attack ? nullptr : "attack";
    if (free && to == StateID::KI_BLAST_STATE) return in.ki ? nullptr : "ki";
    if (free && to == StateID::BLOCK_STATE) return in.blockHold ? nullptr : "block";
    if (free && to == StateID::CHARGE_KI_STATE) return in.charge ? nullptr : "charge";
    if (from == StateID::IDLE_STATE && to == StateID::MOVE_STATE)
        return in.moveX || in.moveY ? nullptr : "stick";
    if (charging && to == StateID::SUPER_ATK_BEGIN_STATE) return in.attack ? nullptr : "attack";
    if (charging && to == StateID::COUNTER_STATE) return in.blockHold ? nullptr : "block";
    if (charging && to == StateID::KI_BEAM_STATE) return in.ki ? nullptr : "ki";
    return nullptr;
}
} // namespace

TEST(AutoPilotTest, FightsThroughTheControlsAPersonUses) {
    engine::LogCapture log;
    BattleSimulation sim(PilotChoice(8, 8), 3);
    std::map<StateID, int> entered;
    StateID last = StateID::NULL_STATE;
    int npcStartHp = -1;
    // Stops after 3,600 fight frames, a minute at 60 a second, if the battle has not ended by
    // itself.
    while (sim.Step() && sim.fightFrames() < 60 * 60) {
        PlayerControl* p = Player();
        if (!p || !sim.fightStarted()) continue;
        ASSERT_TRUE(p->autoPilot) << "the battle puts the pilot on the player's fighter";
        // Taken on the first fight frame seen, as the baseline for the damage check at the end.
        if (npcStartHp < 0) npcStartHp = InGameManager::Live()->npcP2->HP();
        StateID now = p->currentStateID();
        // Only changes are examined, so a state held for many frames counts as one entry.
        if (now != last) {
            const char* missing = ControlBehind(last, now, *p->inputCtr);
            EXPECT_EQ(missing, nullptr)
                << "entered " << int(now) << " from " << int(last) << " without the "
                << (missing ? missing : "") << " control at fight frame " << sim.fightFrames();
            ++entered[now];
            last = now;
        }
    }
    // A real fight: it walks in, strikes, charges and guards, and it hurts the opponent.
    EXPECT_GT(entered[StateID::MOVE_STATE], 0);
    // More than two means at least three separate combo starts. A state never entered reads as
    // zero, since the map creates the missing entry.
    EXPECT_GT(entered[StateID::ATTACK_COMBO_0_STATE], 2);
    EXPECT_GT(entered[StateID::CHARGE_KI_STATE], 0);
    ASSERT_NE(InGameManager::Live(), nullptr);
    EXPECT_LT(InGameManager::Live()->npcP2->HP(), npcStartHp);
}

TEST(AutoPilotTest, TheSameSeedReplaysTheSameBattle) {
    engine::LogCapture log;
    // Each call builds a new simulation and destroys it before returning, so a difference between
    // two runs of seed 11 would point to state left over from the earlier battle or to an unseeded
    // choice.
    auto run = [](uint64_t seed) {
        BattleSimulation sim(PilotChoice(8, 8), seed);
        sim.Run(2400);
        return sim.Result().ToJson();
    };
    std::string first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first) << "another seed makes other choices";
}
