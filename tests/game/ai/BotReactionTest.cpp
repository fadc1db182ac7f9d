// How the bot answers what the player starts: alerts, walking, charging and blocking.
#include "BotTestSupport.h"

#include <algorithm>

using namespace vaeloria;
using namespace vaeloria::testing;
using B = InputManager;

// The recording bot only notes its requests, so the NPC goes on charging after it has asked for a
// block. An alert still standing at the next update would be answered again, which makes the
// number of BLOCK_STATE requests the number of updates that saw it. The gap is 160; the table in
// the next test has the same roll ignored at 200.
TEST(BotReactionTest, AnAlertIsSeenByExactlyOneNpcUpdate) {
    struct Case {
        const char* name;
        bool byButton; // raised inside the player's update, else between two frames
    };
    for (const Case& c : {Case{"between frames", false}, Case{"in the player's update", true}}) {
        SCOPED_TRACE(c.name);
        // Charging, with the player close: a combo seen is answered with a block every time it is seen.
        BotWorld w(80, AiRow([](ConfigAIRecord& r) { r.counter_atk_rate = 100; }));
        w.npc->SetKI(10);
        w.npc->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
        RecordingBot* rec = w.Record(); // leaves the NPC charging whatever it asks
        w.Run(3);
        ASSERT_TRUE(rec->calls.empty());
        if (c.byButton) {
            // The press is scripted for the coming frame, and the button is let go afterwards so
            // that it is not still held during the ten frames below.
            w.Run(1, w.PressAt(B::BTN_ATK, {w.frame}));
            w.input.SetScriptedButton(B::BTN_ATK, false);
        } else {
            w.player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
        }
        ASSERT_TRUE(FighterControl::IsAttackCombo(w.player->currentStateID()));
        w.Run(10);
        std::vector<StateID> asked = rec->Changes();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), StateID::BLOCK_STATE), 1);
        EXPECT_FLOAT_EQ(rec->blockTime, BOTControl::BLOCK_ATTACK_TIME);
    }
}

// Each row sets the alert by hand and calls the thinking directly on a recording bot, so one
// decision is checked without running a frame. A reaction that attacks shows as a request for idle
// plus the task left in currentTask, a block as BLOCK_STATE plus blockTime. The task starts as
// WantToAtk, so where a row keeps it, the requested state alone tells a reaction from none.
TEST(BotReactionTest, WalkingAndChargingAnswerThePlayersMoves) {
    enum class Thinking { MOVE, CHARGE };
    struct Case {
        const char* name;
        Thinking thinking;
        uint32_t alert;
        std::function<void(ConfigAIRecord&)> rates;
        // Half the gap: 100 puts the fighters 200 apart, beyond the defend_move_range of 180,
        // while 50 puts them 100 apart.
        float halfDistance;
        bool beamOpen;
        StateID expectedState; // NULL_STATE: no change
        TaskIndex expectedTask;
        float expectedBlock;
        bool fullBeam;
    };
    auto defend = [](ConfigAIRecord& r) { r.defend_rate = 100; };
    auto beamBack = [](ConfigAIRecord& r) { r.counter_ultimate_skill_rate = 100; };
    const Case cases[] = {
        {"walking: block a ki blast", Thinking::MOVE, BOTControl::KI_BLAST_SKILL, defend, 150, false,
         StateID::BLOCK_STATE, TaskIndex::WantToAtk, 1.5f, false},
        {"walking: block a beam longer", Thinking::MOVE, BOTControl::KI_BEAM_SKILL, defend, 150, false,
         StateID::BLOCK_STATE, TaskIndex::WantToAtk, 3.5f, false},
        {"walking: answer a beam with a full beam", Thinking::MOVE, BOTControl::KI_BEAM_SKILL, beamBack, 150,
         true, StateID::IDLE_STATE, TaskIndex::WantToUltimateMove, 0, true},
        {"walking: no beam to answer with", Thinking::MOVE, BOTControl::KI_BEAM_SKILL, beamBack, 150, false,
         StateID::NULL_STATE, TaskIndex::WantToAtk, 0, false},
        {"charging: block a special skill", Thinking::CHARGE, BOTControl::SPECIAL_SKILL, defend, 150, false,
         StateID::BLOCK_STATE, TaskIndex::WantToAtk, 3.5f, false},
        {"charging: a combo far away is ignored", Thinking::CHARGE, BOTControl::ATTACK_NORMAL,
         [](ConfigAIRecord& r) { r.counter_atk_rate = 100; }, 100, false, StateID::NULL_STATE,
         TaskIndex::WantToAtk, 0, false},
        {"charging: a strong attack nearby is met with a combo", Thinking::CHARGE, BOTControl::ATTACK_STRONG,
         [](ConfigAIRecord& r) { r.counter_strong_atk_rate = 100; }, 50, false, StateID::IDLE_STATE,
         TaskIndex::WantToAtk, 0, false},
        {"charging: a counter nearby is met with a strong attack", Thinking::CHARGE, BOTControl::COUNTER,
         [](ConfigAIRecord& r) { r.counter_counter_rate = 100; }, 50, false, StateID::IDLE_STATE,
         TaskIndex::WantToStrongAtk, 0, false},
        {"charging: nothing seen, the melee roll", Thinking::CHARGE, BOTControl::NONE,
         [](ConfigAIRecord& r) { r.melee_rate = r.atk_strong_rate = 100; }, 50, false, StateID::IDLE_STATE,
         TaskIndex::WantToStrongAtk, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(c.halfDistance, AiRow(c.rates));
        RecordingBot* rec = w.Record();
        if (c.beamOpen) {
            StateWorld::Probes(w.npc, {StateID::KI_BEAM_STATE});
        } else {
            w.npc->SetKI(0); // no ki for a beam of its own
        }
        rec->currentTask = TaskIndex::WantToAtk;
        rec->alertFlag = c.alert;
        if (c.thinking == Thinking::MOVE) {
            rec->MoveStateThinking();
        } else {
            rec->ChargeEnergyStateThinking(false);
        }
        std::vector<StateID> expected;
        if (c.expectedState != StateID::NULL_STATE) expected.push_back(c.expectedState);
        EXPECT_EQ(rec->Changes(), expected);
        EXPECT_EQ(rec->currentTask, c.expectedTask);
        if (c.expectedBlock > 0) {
            EXPECT_FLOAT_EQ(rec->blockTime, c.expectedBlock);
        }
        bool full = false;
        for (const auto& call : rec->calls)
            full = full || call.kind == RecordingBot::Call::FULL_BEAM;
        EXPECT_EQ(full, c.fullBeam);
        EXPECT_FALSE(w.npc->changeKiBeamSpeed) << "the flag is raised through the bot's hook only";
    }
}

// Passing true reports full ki. Both melee rates are 100, yet no melee task is set; with false,
// the last row of the table above gets one at the same distance.
TEST(BotReactionTest, ChargingAtFullKiGoesIdleFreeOfTasks) {
    BotWorld w(50, AiRow([](ConfigAIRecord& r) { r.melee_rate = r.atk_combo_rate = 100; }));
    RecordingBot* rec = w.Record();
    rec->currentTask = TaskIndex::WantToChargeEnergy;
    rec->ChargeEnergyStateThinking(true);
    EXPECT_EQ(rec->Changes(), std::vector<StateID>{StateID::IDLE_STATE});
    EXPECT_EQ(rec->currentTask, TaskIndex::None);
}

// Four seconds with the real bot: from 240 apart it has to walk until it is inside the melee_range
// of 70. The second row wins melee_rate but has 0 for the rates of the single blows, and the
// strike is then the counter.
TEST(BotReactionTest, WalksToThePlayerPausesAndStrikes) {
    struct Case {
        const char* name;
        std::function<void(ConfigAIRecord&)> rates;
        StateID strike;
    };
    const Case cases[] = {
        {"combo after a pause",
         [](ConfigAIRecord& r) {
             r.melee_rate = r.atk_combo_rate = 100;
             r.action_delay = 0.25f;
         },
         StateID::ATTACK_COMBO_0_STATE},
        {"counter at once", [](ConfigAIRecord& r) { r.melee_rate = 100; }, StateID::COUNTER_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(120, AiRow(c.rates));
        StateWorld::Probes(w.npc, {c.strike});
        w.Run(240);
        std::vector<StateID> states = w.NpcStates();
        ASSERT_FALSE(states.empty());
        ASSERT_EQ(states.front(), StateID::MOVE_STATE);
        EXPECT_EQ(states.back(), c.strike);
        EXPECT_LT(w.bot->GetOpDistance(), 70) << "struck inside melee range";
        // The NPC starts at x 120, so an end below 70 means it covered more than 50 itself. The
        // distance alone would also shrink if the player moved.
        EXPECT_LT(StateWorld::Pos(w.npc).x, 120 - 50) << "walked toward the player";
    }
}

// The fighters are 60 apart, inside the melee_range of 70. With a charging task, arriving leads to
// no blow: the walk ends in idle, the task is dropped, and moveDirection is zeroed so that no old
// direction remains.
TEST(BotReactionTest, WalkingWithATaskThatIsNotMeleeStopsInReach) {
    BotWorld w(30);
    w.npc->ChangeState(StateID::MOVE_STATE, nullptr);
    w.bot->currentTask = TaskIndex::WantToChargeEnergy;
    w.bot->moveDirection = {1, 0};
    w.bot->MoveStateThinking();
    EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
    EXPECT_EQ(w.bot->moveDirection, engine::Vector2::zero());
}

// RefreshState plays the part of a blow landing on the guard. Both parts win the same counter
// roll, and the gap decides: 60 against 200, with a melee_range of 70.
TEST(BotReactionTest, BlockedBlowsAndTheGuardsLength) {
    // A blocked blow inside melee range with the counter roll won: the NPC strikes back at once.
    {
        BotWorld w(30, AiRow([](ConfigAIRecord& r) { r.block_counter_rate = 100; }));
        w.bot->blockTime = 3.5f;
        w.npc->ChangeState(StateID::BLOCK_STATE, nullptr);
        w.bot->alertFlag |= BOTControl::ATTACK_NORMAL;
        w.npc->currentState->RefreshState(nullptr);
        EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE);
        EXPECT_EQ(w.bot->currentTask, TaskIndex::WantToAtk);
        EXPECT_FLOAT_EQ(w.bot->blockTime, BOTControl::BLOCK_REFRESH_TIME) << "a combo seen shortens the ask";
        // The next guard lasts what is asked for then, not what the broken-off one had left.
        w.bot->blockTime = 0.5f;
        w.npc->ChangeState(StateID::BLOCK_STATE, nullptr);
        w.bot->currentTask = TaskIndex::None;
        w.bot->isChangingState = true; // keep the idle thinking out of the count
        // Emptied so that NpcFrame, which returns the first entry, cannot find an idle from before
        // this guard.
        w.changes.clear();
        w.Run(60);
        // Counts from the frame before the run: 0.5 s is 30 frames, with up to 3 more allowed. Had
        // the 3.5 s of the first guard carried over, which is 210 frames, no idle would fall
        // within these 60 and NpcFrame would return -1.
        int left = w.NpcFrame(StateID::IDLE_STATE) - (w.frame - 60);
        EXPECT_GE(left, 30);
        EXPECT_LE(left, 33);
    }
    // Out of reach the blow is only blocked.
    {
        BotWorld w(100, AiRow([](ConfigAIRecord& r) { r.block_counter_rate = 100; }));
        w.bot->blockTime = 1.0f;
        w.npc->ChangeState(StateID::BLOCK_STATE, nullptr);
        w.npc->currentState->RefreshState(nullptr);
        EXPECT_EQ(w.npc->currentStateID(), StateID::BLOCK_STATE);
    }
}

// Two decisions in a row must give five requests in a fixed order: the full beam and its idle, the
// queued teleport attack and its idle, then the teleport itself. Both rates are 100 and both moves
// are possible, so neither decision can drop out.
TEST(BotReactionTest, EveryEffectOnTheFighterGoesThroughTheHooks) {
    // A bot that overrides the hooks must leave the fighter untouched, whatever it decides.
    BotWorld w(
        100, AiRow([](ConfigAIRecord& r) { r.counter_ultimate_skill_rate = r.dash_atk_strong_rate = 100; }));
    RecordingBot* rec = w.Record();
    StateWorld::Probes(w.npc, {StateID::KI_BEAM_STATE});
    w.player->canBeTeleAtk = true;
    const StateID before = w.npc->currentStateID();
    rec->alertFlag = BOTControl::KI_BEAM_SKILL;
    rec->MoveStateThinking();    // full beam asked, idle
    rec->EndAtkStrongThinging(); // teleport attack queued and delayed, idle
    // The delay is 0.2 s, 12 frames, so 15 are enough. A delayed change that went to the fighter
    // directly would alter the state compared below.
    w.Run(15);                   // the delayed teleport fires through the hook
    EXPECT_EQ(w.npc->currentStateID(), before);
    EXPECT_EQ(w.npc->queueState, StateID::NULL_STATE);
    EXPECT_FALSE(w.npc->changeKiBeamSpeed);
    std::vector<RecordingBot::Call::Kind> kinds;
    for (const auto& call : rec->calls)
        kinds.push_back(call.kind);
    using K = RecordingBot::Call;
    EXPECT_EQ(kinds, (std::vector<K::Kind>{K::FULL_BEAM, K::CHANGE, K::QUEUE, K::CHANGE, K::CHANGE}));
    EXPECT_EQ(rec->Changes(),
              (std::vector<StateID>{StateID::IDLE_STATE, StateID::IDLE_STATE, StateID::TELEPORT_STATE}));
}
