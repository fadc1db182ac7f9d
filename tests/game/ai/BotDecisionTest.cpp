// How the bot chooses a task while idle and how the idle thinking carries it out.
#include "BotTestSupport.h"

#include "engine/core/Log.h"

using namespace vaeloria;
using namespace vaeloria::testing;

// Checks the bot's choices in small staged worlds, from the single percentage roll up to a full
// task choice. A BotWorld places bot and player at a set distance with an AI row made for the
// case, and rates of 0 and 100 take the luck out of the rolls. Choosing and acting are separate
// steps: GetNewTask sets currentTask, and IdleStateThinking turns it into a state change on a
// later idle frame. Tests therefore look at the task, the state, or the frames between them.
TEST(BotDecisionTest, RateZeroNeverAndRateHundredAlwaysSucceeds) {
    engine::Engine engine;
    // A fixed seed makes the hit counts the same on each run.
    engine::Random::InitState(77);
    struct Case {
        int rate;
        int minHits, maxHits; // of 2000 rolls
    };
    // Rates outside 0 to 100 act like the nearer end. Rate 1 should give about 20 hits in 2,000
    // rolls and rate 50 about 1,000, so the ranges 5 to 40 and 900 to 1,100 leave room for chance.
    const Case cases[] = {{0, 0, 0},         {100, 2000, 2000}, {-5, 0, 0},
                          {150, 2000, 2000}, {1, 5, 40},        {50, 900, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        int hits = 0;
        for (int i = 0; i < 2000; ++i)
            hits += BOTControl::WillActive(c.rate) ? 1 : 0;
        EXPECT_GE(hits, c.minHits);
        EXPECT_LE(hits, c.maxHits);
    }
}

TEST(BotDecisionTest, IdleThinkingStartsNothingInTrainingOrAgainstADeadOpponent) {
    struct Case {
        const char* name;
        GameMode mode;
        bool opponentDead;
        bool acts;
    };
    const Case cases[] = {
        {"versus: it attacks", GameMode::VERSUS, false, true},
        {"training", GameMode::TRAINING, false, false},
        {"opponent dead", GameMode::VERSUS, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Melee and combo are certain with this row, so a bot that does nothing has been stopped
        // by the mode or by the dead opponent, not by a failed roll.
        BotWorld w(30, AiRow([](ConfigAIRecord& r) {
                       r.melee_rate = r.atk_combo_rate = 100; // at melee range: a combo every time
                   }));
        GameManager::I()->gameMode = c.mode;
        w.bot->InitData(w.npc, 1);
        w.player->_isDead = c.opponentDead;
        w.Run(60);
        EXPECT_EQ(!w.NpcStates().empty(), c.acts);
        // The remaining checks are for the cases where the bot must stay idle.
        if (c.acts) {
            EXPECT_EQ(w.NpcStates().front(), StateID::ATTACK_COMBO_0_STATE);
            continue;
        }
        EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
        // The dead-opponent case ends here; only training goes on to the hit.
        if (c.mode != GameMode::TRAINING) continue;
        // Hit, it reels, then stands again and stays.
        HitData blow = NormalBlow(0.3f);
        w.npc->OnGetHit(&blow, {}, {1, 0, 0}, 1);
        ASSERT_EQ(w.npc->currentStateID(), StateID::HIT_NORMAL_STATE);
        // Clears the changes caused by the blow, so the list below holds only what follows it.
        w.changes.clear();
        w.Run(120);
        // Exactly one change in 120 frames: back to idle, with no counter-attack after it.
        EXPECT_EQ(w.NpcStates(), std::vector<StateID>{StateID::IDLE_STATE});
        EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
    }
}

TEST(BotDecisionTest, NewTaskAtRangeChargesFirstOnLowKiAfterTheTransformAndPowerUpRolls) {
    struct Case {
        const char* name;
        float ki;
        int chargeRate;
        bool transformOpen; // transform enterable, rolled at 100
        TaskIndex expected;
    };
    // The values sit on both sides of the limits. At 19.9 the bot charges even with a charge rate
    // of 0, while at 20 it does not; at 69 a rate of 100 makes it charge, while at 70 it has no
    // effect. The last case has only 5 ki, so without the transform it would charge.
    const Case cases[] = {
        {"no ki", 0, 0, false, TaskIndex::WantToChargeEnergy},
        {"just under 20", 19.9f, 0, false, TaskIndex::WantToChargeEnergy},
        {"20: charging is only rolled for", 20, 0, false, TaskIndex::WantToNormalMove},
        {"under 70 with the charge roll", 69, 100, false, TaskIndex::WantToChargeEnergy},
        {"70: no charge roll", 70, 100, false, TaskIndex::WantToNormalMove},
        {"the transform roll comes before", 5, 0, true, TaskIndex::WantToTransform},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(100, AiRow([&](ConfigAIRecord& r) {
                       r.charge_rate = c.chargeRate;
                       r.transorm_rate = 100;
                       r.normal_skill_rate = 100;
                       r.melee_rate = 0;
                   }));
        // The transform rate is 100 in all the cases, so whether the state can be entered is what
        // decides if it is chosen.
        if (c.transformOpen) StateWorld::Probes(w.npc, {StateID::TRANSFORM_STATE});
        w.npc->SetKI(c.ki);
        // The first frame only picks the task; the second one below acts on it.
        w.Run(1);
        EXPECT_EQ(w.bot->currentTask, c.expected);
        EXPECT_EQ(w.npc->currentStateID(), StateID::IDLE_STATE) << "carried out from the next idle frame";
        w.Run(1);
        if (c.expected == TaskIndex::WantToChargeEnergy) {
            EXPECT_EQ(w.npc->currentStateID(), StateID::CHARGE_KI_STATE);
        }
        if (c.expected == TaskIndex::WantToTransform) {
            EXPECT_EQ(w.npc->currentStateID(), StateID::TRANSFORM_STATE);
        }
    }
}

TEST(BotDecisionTest, AtMeleeRangeAFailedMeleeRollChoosesNothingAndTheNextFrameRollsAgain) {
    // The skill rates of 100 would win at range. They must not matter here, which shows that melee
    // range never falls through to the ranged choices.
    BotWorld w(20, AiRow([](ConfigAIRecord& r) {
                   r.normal_skill_rate = r.ultimate_skill_rate = r.special_skill_rate = 100; // range only
                   r.action_delay = 0.5f;
               }));
    w.Run(30);
    EXPECT_EQ(w.bot->currentTask, TaskIndex::None);
    EXPECT_TRUE(w.NpcStates().empty());
    // The same row now wins the melee roll: the very next idle frame picks the combo and pauses first.
    ConfigAIRecord& row = ConfigDataManager::configAI->records[0];
    // The row is changed in place through a reference to the shared table, so the bot sees the new
    // rates without being set up again.
    row.melee_rate = row.atk_combo_rate = 100;
    w.Run(1);
    EXPECT_EQ(w.bot->currentTask, TaskIndex::WantToAtk);
    EXPECT_NEAR(w.bot->restTime, 0.5f, 1e-4f);
    // Remembers the frame of the choice, so that the delay is measured from there and not from the
    // start of the test.
    const int chosen = w.frame;
    w.Run(40);
    int strike = w.NpcFrame(StateID::ATTACK_COMBO_0_STATE) - chosen;
    // A delay of 0.5 seconds is 30 frames at 60 a second, and up to two more are allowed for the
    // steps around it.
    EXPECT_GE(strike, 30);
    EXPECT_LE(strike, 32) << "the strike waits out action_delay";
}

TEST(BotDecisionTest, IdleCarriesTheTaskOutOrFallsBackToCharging) {
    struct Case {
        const char* name;
        TaskIndex task;
        float halfDistance;
        bool skillsOpen; // ki beam, special skill, power-up, ki blast, special combo enterable
        StateID expected;
    };
    // Pairs with the same task mark the reach: a combo starts at 30 but walks at 50, and a strong
    // attack starts at 100 but walks at 120. The refused cases show that a skill which cannot be
    // entered turns into charging, not into standing still.
    const Case cases[] = {
        {"combo in reach", TaskIndex::WantToAtk, 30, false, StateID::ATTACK_COMBO_0_STATE},
        {"combo out of reach: walk", TaskIndex::WantToAtk, 50, false, StateID::MOVE_STATE},
        {"counter in reach", TaskIndex::WantToCounter, 30, false, StateID::COUNTER_STATE},
        {"strong attack in its range", TaskIndex::WantToStrongAtk, 100, false,
         StateID::SUPER_ATK_BEGIN_STATE},
        {"strong attack out of range", TaskIndex::WantToStrongAtk, 120, false, StateID::MOVE_STATE},
        {"beam refused: charge", TaskIndex::WantToUltimateMove, 100, false, StateID::CHARGE_KI_STATE},
        {"beam", TaskIndex::WantToUltimateMove, 100, true, StateID::KI_BEAM_STATE},
        {"special refused: charge", TaskIndex::WantToSpecialMove, 100, false, StateID::CHARGE_KI_STATE},
        {"power-up refused: charge", TaskIndex::WantToPowerUp, 100, false, StateID::CHARGE_KI_STATE},
        {"power-up", TaskIndex::WantToPowerUp, 100, true, StateID::POWER_UP_STATE},
        {"ki blast", TaskIndex::WantToNormalMove, 100, true, StateID::KI_BLAST_STATE},
        {"special combo refused: charge", TaskIndex::WantToSpecialCombo, 100, false,
         StateID::CHARGE_KI_STATE},
        {"transform: no test", TaskIndex::WantToTransform, 100, false, StateID::TRANSFORM_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotWorld w(c.halfDistance);
        const std::initializer_list<StateID> skills = {StateID::KI_BEAM_STATE, StateID::SPECIAL_SKILL_STATE,
                                                       StateID::POWER_UP_STATE, StateID::KI_BLAST_STATE,
                                                       StateID::SPECIAL_COMBO_BEGIN};
        // Probes stand in for the real states, so the test sees which one was entered without
        // running its behaviour.
        StateWorld::Probes(w.npc, {StateID::MOVE_STATE, StateID::COUNTER_STATE, StateID::ATTACK_COMBO_0_STATE,
                                   StateID::SUPER_ATK_BEGIN_STATE, StateID::CHARGE_KI_STATE,
                                   StateID::TRANSFORM_STATE});
        if (c.skillsOpen) {
            StateWorld::Probes(w.npc, skills);
        } else {
            // Here the skills are passed in the list of states that refuse entry.
            StateWorld::Probes(w.npc, {}, skills);
        }
        // The task is set by hand and the thinking called once, so no roll or waiting time takes
        // part.
        w.bot->currentTask = c.task;
        w.bot->IdleStateThinking();
        EXPECT_EQ(w.npc->currentStateID(), c.expected);
        EXPECT_EQ(w.bot->currentTask, c.task) << "the task stays until its action ends it";
        // The strong attack has two parts: the opening push is entered now and the strike itself
        // waits in queueState. The cast gives null if the state was entered with another kind of
        // parameter.
        if (c.expected == StateID::SUPER_ATK_BEGIN_STATE) {
            EXPECT_EQ(w.npc->queueState, StateID::SUPER_ATK_STATE);
            auto push = std::dynamic_pointer_cast<PushMoveSateParam>(
                FighterWorld::ProbeAt(w.npc, StateID::SUPER_ATK_BEGIN_STATE)->lastParam);
            ASSERT_TRUE(push);
            EXPECT_EQ(push->movePushType, PushType::SUPER_BEGIN_ATTACK);
        }
    }
}

TEST(BotDecisionTest, WhileThePlayerTeleportsAWeakerBotNeverChoosesMelee) {
    struct Case {
        const char* name;
        int own, opponent;
        bool playerTeleport;
        int minMelee, maxMelee; // of 400 choices
        bool warns;
    };
    // With the teleport on, the ranges fit a chance of own / (own + opponent) for a bot that is
    // not weaker. Levels 2 and 2 give 200 of 400, 3 and 1 give 300, and 2 against 0, counted as 1,
    // gives about 267. A weaker bot gets no melee at all instead of its share.
    const Case cases[] = {
        {"weaker bot", 1, 3, true, 0, 0, false},
        {"weaker bot, no teleport", 1, 3, false, 400, 400, false},
        {"equal: one draw in two", 2, 2, true, 150, 250, false},
        {"three times stronger: three in four", 3, 1, true, 250, 350, false},
        {"opponent level 0 counts as 1", 2, 0, true, 220, 310, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigWarriorRecord own, opponent; // outlive the world that points at them
        BotWorld w(20, AiRow([](ConfigAIRecord& r) { r.melee_rate = r.atk_combo_rate = 100; }));
        // The rows are copied before ai_level is changed, so the shared table keeps its own levels
        // for the other cases.
        own = FighterWorld::Row(BETA);
        opponent = FighterWorld::Row(ALPHA);
        own.ai_level = c.own;
        opponent.ai_level = c.opponent;
        w.npc->fighterInfo = &own;
        w.player->fighterInfo = &opponent;
        InGameManager::I()->player_teleport = c.playerTeleport;
        // Capturing starts after the world is built, so only lines logged during the 400 choices
        // are counted.
        engine::LogCapture log;
        int melee = 0;
        for (int i = 0; i < 400; ++i) {
            // Cleared before each draw, so a choice left from the previous round cannot be counted
            // again.
            w.bot->currentTask = TaskIndex::None;
            w.bot->GetNewTask();
            melee += w.bot->currentTask == TaskIndex::WantToAtk ? 1 : 0;
        }
        EXPECT_GE(melee, c.minMelee);
        EXPECT_LE(melee, c.maxMelee);
        EXPECT_EQ(log.Lines().size(), c.warns ? 1u : 0u) << "one line for the whole battle";
        // Both fighters point back at the table before the local rows go away at the end of this
        // pass.
        w.npc->fighterInfo = &FighterWorld::Row(BETA);
        w.player->fighterInfo = &FighterWorld::Row(ALPHA);
    }
}

TEST(BotDecisionTest, ALevelWithoutAnAiRowLogsAndTheBotStaysPut) {
    BotWorld w(100);
    // In place before InitData, since that call logs the line looked for.
    engine::LogCapture log;
    // A second InitData replaces the row found at construction, and a level past the table must
    // leave a null pointer, not the old row.
    w.bot->InitData(w.npc, 16); // the test table holds 15 rows
    EXPECT_EQ(w.bot->aiParam, nullptr);
    EXPECT_TRUE(log.Contains("no AI row for level 16"));
    w.npc->SetKI(0); // would charge with any row
    w.Run(30);
    // Thirty frames without a change show that the idle thinking copes with a null aiParam.
    EXPECT_TRUE(w.NpcStates().empty());
}
