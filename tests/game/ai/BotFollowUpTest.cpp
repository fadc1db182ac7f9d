// What the bot does when an attack or skill ends: combo steps, the strong attack, teleport attacks, blasts.
#include "BotTestSupport.h"

#include <algorithm>

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

bool Contains(const std::vector<StateID>& v, StateID s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

// Each row puts the NPC into a combo step by hand, waits for the step to ask the bot what comes
// next, then checks which state follows and after how many frames. Rates of 0 and 100 take chance
// out of the stop roll, and a gap of 400 makes the step miss.
TEST(BotFollowUpTest, AMissedComboStepStopsGoesOnOrStartsOverAfterAPause) {
    struct Case {
        const char* name;
        StateID step;
        int stopRate;
        bool hitMeanwhile;
        StateID expected; // the NPC's next state after the step
    };
    const Case cases[] = {
        {"needs a hit to chain: back to the first blow", StateID::ATTACK_COMBO_1_STATE, 0, false,
         StateID::ATTACK_COMBO_0_STATE},
        {"needs no hit: the next blow", StateID::ATTACK_COMBO_0_STATE, 0, false,
         StateID::ATTACK_COMBO_1_STATE},
        {"the stop roll ends the combo at once", StateID::ATTACK_COMBO_1_STATE, 100, false,
         StateID::IDLE_STATE},
        {"a hit meanwhile cancels the restart", StateID::ATTACK_COMBO_1_STATE, 0, true,
         StateID::HIT_NORMAL_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(200,
                   AiRow([&](ConfigAIRecord& r) { r.stop_atk_rate = c.stopRate; })); // far: every blow misses
        w.npc->ChangeState(c.step, nullptr);
        w.bot->currentTask = TaskIndex::WantToAtk;
        int asked = -1; // the frame the step asked the bot (after AtkDelay)
        for (int i = 0; i < 40 && asked < 0; ++i) {
            w.Run(1);
            // The answer shows in one of two ways: a delayed change raises isChangingState while
            // the step goes on, an immediate one has already left the step. The loop ends at the
            // first sign, so asked holds the frame the delays below are measured from.
            if (w.bot->isChangingState || w.npc->currentStateID() != c.step) asked = w.frame;
        }
        ASSERT_GE(asked, 6);
        ASSERT_LE(asked, 8) << "once the step has run AtkDelay";
        if (c.hitMeanwhile) {
            // Two frames lie well inside the 0.1 s wait (about 6 frames), so the blow arrives
            // while the restart is still pending. The hit must drop both the flag and the pending
            // change, or the restart would break into the stun.
            w.Run(2);
            HitData blow = NormalBlow(0.2f);
            w.npc->OnGetHit(&blow, {}, {1, 0, 0}, 1);
            EXPECT_FALSE(w.bot->isChangingState);
            EXPECT_FALSE(w.bot->pendingChange.IsRunning());
        }
        w.Run(60);
        std::vector<StateID> states = w.NpcStates();
        ASSERT_FALSE(states.empty());
        if (c.hitMeanwhile) {
            // The hit state is not in the list because changes are recorded by Run, and OnGetHit
            // was called between two runs. The stun lasts about 12 frames, so the rest of the 60
            // would show a restart if one were left.
            EXPECT_EQ(states, std::vector<StateID>{StateID::IDLE_STATE})
                << "back from the hit, and no restart";
            continue;
        }
        EXPECT_EQ(states.front(), c.expected);
        if (c.expected == StateID::IDLE_STATE) {
            EXPECT_EQ(w.NpcFrame(StateID::IDLE_STATE), asked);
            EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
        } else {
            // At 60 steps a second 0.1 s is 6 frames, with one frame of slack on each side.
            int delay = w.NpcFrame(c.expected) - asked;
            EXPECT_GE(delay, 5);
            EXPECT_LE(delay, 7) << "0.1 s later";
        }
    }
}

// EndAtkStrongThinging answers in two parts: inside the call the NPC goes idle and the task is
// cleared, while a won dash_atk_strong_rate roll only schedules the teleport. The rows let that
// wait run out, never start it, or break it with a hit after 5 of its 12 frames.
TEST(BotFollowUpTest, AfterAStrongAttackTheNpcAlwaysStandsFirst) {
    struct Case {
        const char* name;
        int dashRate;
        bool hitMeanwhile;
    };
    const Case cases[] = {
        {"a teleport attack 0.2 s later", 100, false},
        {"no follow-up", 0, false},
        {"a hit before the teleport cancels it", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With both melee rates at 100, a free bot 200 away from the player, beyond its melee
        // range of 70, starts walking. A MOVE_STATE ahead of TELEPORT_STATE would therefore show
        // that the idle thinking ran during the wait.
        BotWorld w(100, AiRow([&](ConfigAIRecord& r) {
                       r.dash_atk_strong_rate = c.dashRate;
                       r.melee_rate = r.atk_combo_rate = 100; // an idle bot would walk at once
                   }));
        StateWorld::Probes(w.npc, {StateID::SUPER_ATK_STATE});
        w.npc->ChangeState(StateID::SUPER_ATK_STATE, nullptr);
        w.player->canBeTeleAtk = true; // reeling from the blow
        w.bot->currentTask = TaskIndex::WantToStrongAtk;
        const int at = w.frame;
        w.bot->EndAtkStrongThinging();
        EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
        EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
        if (c.hitMeanwhile) {
            w.Run(5);
            HitData blow = NormalBlow(0.2f);
            w.npc->OnGetHit(&blow, {}, {1, 0, 0}, 1);
            EXPECT_EQ(w.npc->queueState, StateID::NULL_STATE) << "the queued teleport attack is forgotten";
        }
        w.Run(40);
        std::vector<StateID> states = w.NpcStates();
        if (c.hitMeanwhile) {
            EXPECT_FALSE(Contains(states, StateID::TELEPORT_STATE));
            EXPECT_FALSE(Contains(states, StateID::TELEPORT_ATK_STATE));
        } else if (c.dashRate == 100) {
            ASSERT_GE(states.size(), 2u);
            EXPECT_EQ(states[0], StateID::TELEPORT_STATE) << "the idle frames between stay quiet";
            EXPECT_EQ(states[1], StateID::TELEPORT_ATK_STATE);
            EXPECT_EQ(w.NpcFrame(StateID::TELEPORT_STATE) - at, 12);
        } else {
            ASSERT_FALSE(states.empty());
            EXPECT_EQ(states[0], StateID::MOVE_STATE) << "free again: the idle thinking goes on";
            EXPECT_FALSE(Contains(states, StateID::TELEPORT_STATE));
        }
    }
}

// Both parts win the same roll: a miss ends the chain without a teleport, a landed blow queues
// one. The first plays the real step, the second calls EndAtkComboThinking itself, so no blow has
// to connect.
TEST(BotFollowUpTest, TheLastComboBlowResetsTheChainAndMayBeFollowedByATeleportAttack) {
    // Missing with the last blow: the NPC's step resets the battle's chain counter and frees the bot.
    {
        BotWorld w(200, AiRow([](ConfigAIRecord& r) { r.dash_atk_combo_rate = 100; }));
        // The counter lives in the shared InGameManager; without a value other than 0 here, the 0
        // expected later would prove nothing.
        InGameManager::I()->TeleAtkCounter = 3;
        w.npc->ChangeState(StateID::ATTACK_COMBO_3_STATE, nullptr);
        w.bot->currentTask = TaskIndex::WantToAtk;
        w.Run(8);
        EXPECT_EQ(InGameManager::I()->TeleAtkCounter, 0);
        EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
        EXPECT_FALSE(w.bot->isChangingState);
        w.Run(30);
        EXPECT_EQ(w.NpcStates(), std::vector<StateID>{StateID::IDLE_STATE}) << "the step ends by itself";
    }
    // A landed last blow with the roll won: a teleport attack from a random side 0.2 s later.
    {
        BotWorld w(100, AiRow([](ConfigAIRecord& r) { r.dash_atk_combo_rate = 100; }));
        w.player->canBeTeleAtk = true;
        const int at = w.frame;
        w.bot->EndAtkComboThinking(true);
        EXPECT_TRUE(w.bot->isChangingState);
        EXPECT_EQ(w.npc->queueState, StateID::TELEPORT_ATK_STATE);
        // The cast checks that the queued parameter is a teleport one. The assert must come before
        // its fields are read, because a failed cast gives null. The side is random, so just its
        // range, 0 to 7, can be checked.
        auto p = std::dynamic_pointer_cast<TeleportSateParam>(w.npc->queueParam);
        ASSERT_TRUE(p);
        EXPECT_GE(int(p->teleportDirection), 0);
        EXPECT_LE(int(p->teleportDirection), 7);
        EXPECT_FLOAT_EQ(p->teleportTime, w.npc->fighterData->teleportAtkStateData.teleportTime);
        w.Run(20);
        EXPECT_EQ(w.NpcFrame(StateID::TELEPORT_STATE) - at, 12);
    }
}

// The rows show the order in which DashAtkThinging chooses: the special that fits
// SpecialSkillType, then the beam, then another teleport attack. In the first row all three are
// possible and the special wins; in the third its roll is won but its state is closed, so the beam
// is taken.
TEST(BotFollowUpTest, ATeleportAttackGoesOnWithASkillOrAnotherTeleportAttack) {
    struct Case {
        const char* name;
        vaeloria::SpecialSkillType type;
        bool specialRoll, beamRoll;
        std::initializer_list<StateID> open;
        bool teleportOpen; // another teleport attack can be entered
        StateID expectedState;
        TaskIndex expectedTask;
    };
    using S = vaeloria::SpecialSkillType;
    const Case cases[] = {
        {"special skill",
         S::Normal,
         true,
         true,
         {StateID::SPECIAL_SKILL_STATE, StateID::KI_BEAM_STATE},
         true,
         StateID::IDLE_STATE,
         TaskIndex::WantToSpecialMove},
        {"special combo",
         S::Combo,
         true,
         false,
         {StateID::SPECIAL_COMBO_BEGIN},
         true,
         StateID::IDLE_STATE,
         TaskIndex::WantToSpecialCombo},
        {"beam when the special is closed",
         S::Normal,
         true,
         true,
         {StateID::KI_BEAM_STATE},
         true,
         StateID::IDLE_STATE,
         TaskIndex::WantToUltimateMove},
        {"another teleport attack at once",
         S::Normal,
         false,
         false,
         {},
         true,
         StateID::TELEPORT_STATE,
         TaskIndex::None},
        {"nothing possible: it runs on",
         S::Normal,
         false,
         false,
         {},
         false,
         StateID::TELEPORT_ATK_STATE,
         TaskIndex::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(100, AiRow([&](ConfigAIRecord& r) {
                       r.end_combo_with_special_rate = c.specialRoll ? 100 : 0;
                       r.end_combo_with_ultimate_rate = c.beamRoll ? 100 : 0;
                   }));
        if (c.teleportOpen) {
            StateWorld::Probes(w.npc, {StateID::TELEPORT_ATK_STATE});
        } else {
            StateWorld::Probes(w.npc, {}, {StateID::TELEPORT_ATK_STATE});
        }
        // Both specials are closed before the row's own list is opened; in the other order this
        // call would shut them again. KI_BEAM_STATE is not closed here: rows that do not list it
        // have beamRoll false, and the rate of 0 keeps the beam out.
        StateWorld::Probes(w.npc, {}, {StateID::SPECIAL_SKILL_STATE, StateID::SPECIAL_COMBO_BEGIN});
        StateWorld::Probes(w.npc, c.open);
        w.npc->ChangeState(StateID::TELEPORT_ATK_STATE, nullptr);
        w.bot->SpecialSkillType = c.type;
        w.bot->currentTask = TaskIndex::WantToAtk;
        w.bot->DashAtkThinging();
        EXPECT_EQ(w.npc->currentStateID(), c.expectedState);
        EXPECT_EQ(w.bot->currentTask, c.expectedTask);
        if (c.expectedState == StateID::TELEPORT_STATE) {
            EXPECT_EQ(w.npc->queueState, StateID::TELEPORT_ATK_STATE);
            EXPECT_FALSE(w.bot->isChangingState) << "chained at once, not delayed";
        }
    }
}

// NormalMoveThinging has two reasons to end the blasts, and the rows separate them. With the blast
// open the stop roll decides; with it closed the NPC goes idle even at a stop rate of 0. Staying
// keeps the task as well.
TEST(BotFollowUpTest, AFinishedKiBlastWaitsForTheStopRollWhileAnotherBlastIsPossible) {
    struct Case {
        const char* name;
        bool blastOpen;
        int stopRate;
        bool stays;
    };
    const Case cases[] = {
        {"another blast possible, no stop", true, 0, true},
        {"another blast possible, stop", true, 100, false},
        {"out of ki for a blast", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(100, AiRow([&](ConfigAIRecord& r) { r.normal_skill_stop_rate = c.stopRate; }));
        if (c.blastOpen) {
            StateWorld::Probes(w.npc, {StateID::KI_BLAST_STATE});
        } else {
            StateWorld::Probes(w.npc, {}, {StateID::KI_BLAST_STATE});
        }
        w.npc->ChangeState(StateID::KI_BLAST_STATE, nullptr);
        w.bot->currentTask = TaskIndex::WantToNormalMove;
        w.bot->NormalMoveThinging();
        EXPECT_EQ(w.npc->currentStateID(), c.stays ? StateID::KI_BLAST_STATE : StateID::IDLE_STATE);
        EXPECT_EQ(w.bot->currentTask, c.stays ? TaskIndex::WantToNormalMove : TaskIndex::None);
    }
}

TEST(BotFollowUpTest, EndOfBeamSpecialPowerUpAndTransformFreeTheBot) {
    using Hook = void (BOTControl::*)();
    const std::pair<const char*, Hook> hooks[] = {
        {"beam", &BOTControl::EndUltimateSkillThinking},
        {"special", &BOTControl::EndSpecialSkillThinking},
        {"power-up", &BOTControl::EndPowerUpThinging},
        {"transform", &BOTControl::EndTransformThinging},
    };
    for (const auto& [name, hook] : hooks) {
        SCOPED_TRACE(name);
        // Each hook gets a fresh world that starts in a power-up with its task. In a shared one
        // the NPC would already be idle and free after the first hook, and a hook that does
        // nothing would pass.
        BotWorld w(100);
        StateWorld::Probes(w.npc, {StateID::POWER_UP_STATE});
        w.npc->ChangeState(StateID::POWER_UP_STATE, nullptr);
        w.bot->currentTask = TaskIndex::WantToPowerUp;
        (w.bot->*hook)();
        EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
        EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
    }
}
