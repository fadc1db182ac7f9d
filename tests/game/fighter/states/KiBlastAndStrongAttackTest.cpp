/*
 * Checks the ki blast, the opener of the strong attack and the strong attack itself, along with
 * the ki prices and controls that lead into them. The opener and the strong attack are joined by
 * the fighter's queueState: a contact moves on to the queued state, while a miss ends in idle and
 * leaves the entry for a later teleport. Tests fill that queue before entering, then run frames
 * and read the recorded state changes, live projectiles and ki. Contacts and blocks are mostly
 * simulated by calling RefreshState directly. Data times are seconds at 60 frames each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KiStatesTestSupport.h"
#include "engine/core/Random.h"
#include "game/data/AnimationIndex.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// The next engine::Random::Range(-5, 5) gives `arc`: a state of the generator that draws it.
engine::Random::State StateDrawing(int arc) {
    // Seeds are tried in turn until one draws the wanted arc. The state is saved before the draw,
    // so restoring it makes the next draw of that range give the same number again.
    for (uint64_t seed = 1; seed < 10000; ++seed) {
        engine::Random::InitState(seed);
        engine::Random::State s = engine::Random::GetState();
        if (engine::Random::Range(KiBlastState::ARC_MIN, KiBlastState::ARC_MAX) == arc) return s;
    }
    ADD_FAILURE() << "no seed draws " << arc;
    return engine::Random::GetState();
}

TEST(KiBlastStateTest, ConsecutiveBlastsAlternateHandsEvenWhenOneIsCutShortAndEachCostsItsKi) {
    KiWorld w;
    const float cost = w.player->fighterData->kiBlastData.kiCost;
    std::vector<int> clips;
    for (int i = 0; i < 4; ++i) {
        float ki = w.player->KI();
        w.player->ChangeState(StateID::KI_BLAST_STATE, nullptr);
        // Read straight after entry, so a blast that is cut short still has its clip on the list.
        clips.push_back(KiWorld::Clip(w.player));
        EXPECT_FLOAT_EQ(w.player->KI(), ki - cost);
        // The third blast is left after 3 frames. If the hand changed only when a blast ran to its
        // end, the fourth would repeat KI_BLAST_1.
        if (i == 2) {
            w.Run(3);
            w.player->ChangeState(StateID::BLOCK_STATE, nullptr); // cut short
            w.Run(1);
        }
        w.RunWhile(w.player, StateID::KI_BLAST_STATE);
    }
    using A = AnimationIndex;
    EXPECT_EQ(clips, (std::vector<int>{A::KI_BLAST_1, A::KI_BLAST_0, A::KI_BLAST_1, A::KI_BLAST_0}));
}

TEST(KiBlastStateTest, FlashThenBlastAtTheirTimesAndIdleAtTheEnd) {
    KiWorld w;
    const KiBlastSkillData& d = w.player->fighterData->kiBlastData;
    w.player->ChangeState(StateID::KI_BLAST_STATE, nullptr);
    int flash = -1, blast = -1, frames = 0;
    // The cap of 120 frames ends the loop if the state never does, and the frame count then fails
    // its check.
    while (w.player->currentStateID() == StateID::KI_BLAST_STATE && frames < 120) {
        w.Run(1);
        ++frames;
        // Both moments are taken at the first frame that shows them, and -1 is left if one never
        // comes.
        if (flash < 0 && w.Spawned(d.particleFx.prefab) > 0) flash = frames;
        if (blast < 0 && !w.Live<KiBlast>(w.player).empty()) blast = frames;
    }
    EXPECT_NEAR(flash, d.particleFx.timeCreate * 60 + 1, 1);
    EXPECT_NEAR(blast, d.projectile.timeCreate * 60 + 1, 1);
    // An end time of 0.5 s would give 31, with 30 to 32 accepted.
    EXPECT_NEAR(frames, d.endTime * 60 + 1, 1);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(w.Live<KiBlast>(w.player).size(), 1u) << "one blast per use, still flying";
}

// The blast curves in from the drawn arc: offsets from its bearing to the target fall by a growing step.
TEST(KiBlastStateTest, DrawnArcsTurnTheBlastAsItCurvesIn) {
    struct Case {
        int arc;
        std::vector<float> offsets;
    };
    // The step grows by half a degree each time: 4 less 0.5 is 3.5, less 1 is 2.5, less 1.5 is 1,
    // and a step of 2 would pass zero. From -5 the same steps give -4.5, -3.5 and -2, and the next
    // reaches zero. Both therefore turn four times.
    for (const Case& c : {Case{4, {4, 3.5f, 2.5f, 1}}, Case{-5, {-5, -4.5f, -3.5f, -2}}}) {
        SCOPED_TRACE(c.arc);
        KiWorld w;
        w.npc->_trainingMode = true;
        w.player->ChangeState(StateID::KI_BLAST_STATE, nullptr);
        auto* blastState = dynamic_cast<KiBlastState*>(w.player->currentState);
        ASSERT_TRUE(blastState);
        const engine::Random::State drawing = StateDrawing(c.arc);
        while (!blastState->isSpawnProjectile) {
            // Restored before each frame, because the frame that fires is not known beforehand and
            // any draw in between would move the generator on.
            engine::Random::SetState(drawing);
            w.Run(1);
        }
        EXPECT_EQ(blastState->lastArc, float(c.arc));
        auto live = w.Live<KiBlast>(w.player);
        ASSERT_EQ(live.size(), 1u);
        KiBlast* b = live[0];
        std::vector<float> seen;
        float lastStep = b->arg_step;
        engine::Vector3 before = b->transform().position();
        for (int i = 0; i < 10; ++i) {
            w.Run(1);
            // A larger arg_step marks a frame in which the blast turned. Frames without a turn are
            // skipped, so the list holds one entry per step of the curve.
            if (b->arg_step > lastStep) {
                // The bearing is taken from where the blast stood before the frame, since that is
                // where it turned; the position after the move would give a slightly different
                // angle.
                engine::Vector3 to = b->target_posi - before;
                float bearing = std::atan2(to.y, to.x) * 180.0f / 3.14159265f;
                seen.push_back(AngleDiff(bearing, b->transform().rotation()));
                lastStep = b->arg_step;
            }
            before = b->transform().position();
        }
        // Ten frames were run, more than the four turns need, so a curve that went on too long
        // would add entries here.
        ASSERT_EQ(seen.size(), c.offsets.size()) << "then the curve stops";
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.offsets[i], 1e-3) << "frame " << i;
        EXPECT_EQ(b->angle, 0.0f);
    }
}

TEST(KiBlastStateTest, ArcsAreWholeDegreesFromMinusFiveToFour) {
    KiWorld w;
    w.npc->_trainingMode = true;
    int lo = 99, hi = -99;
    for (int i = 0; i < 60; ++i) {
        // Sixty blasts would soon use up the ki, and a fighter short of it is refused the state.
        w.player->SetKI(100);
        w.player->ChangeState(StateID::KI_BLAST_STATE, nullptr);
        w.RunWhile(w.player, StateID::KI_BLAST_STATE);
        auto* s = KiWorld::State<KiBlastState>(w.player, StateID::KI_BLAST_STATE);
        EXPECT_EQ(s->lastArc, std::floor(s->lastArc));
        lo = std::min(lo, int(s->lastArc));
        hi = std::max(hi, int(s->lastArc));
    }
    // The range includes its lower bound and leaves out its upper one, so a draw between -5 and 5
    // has ten outcomes and never gives 5.
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 4);
}

// Refusals for lack of ki: the player's states warn (with sound only for the blast); the NPC's never do.
TEST(KiStateRefusalTest, ShortOfKiTheStateIsRefusedAndOnlyThePlayerIsWarned) {
    // For each fighter and state: whether entry is allowed at 3 ki, and how many warning sounds
    // and hard vibrations the question alone sets off.
    struct Case {
        bool player;
        StateID state;
        bool enterable;
        int sounds;
        int warnings;
    };
    const std::vector<Case> cases = {
        {true, StateID::KI_BLAST_STATE, false, 1, 1},
        {true, StateID::KI_BEAM_STATE, false, 0, 1},
        {true, StateID::SUPER_ATK_BEGIN_STATE, false, 0, 1},
        {false, StateID::KI_BLAST_STATE, false, 0, 0},
        {false, StateID::KI_BEAM_STATE, false, 0, 0},
        {false, StateID::SUPER_ATK_BEGIN_STATE, true, 0, 0}, // the NPC's opener is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.state)) + (c.player ? " player" : " npc"));
        KiWorld w;
        // The two pointers have different types, so one is cast to the base class to give the
        // conditional a common type.
        BaseCharacter* f = c.player ? static_cast<BaseCharacter*>(w.player) : w.npc;
        f->SetKI(3); // below every cost
        // Nothing is entered here. The cues counted below come from CanEnterState itself, so
        // asking twice could warn twice.
        EXPECT_EQ(f->CanEnterState(c.state), c.enterable);
        EXPECT_EQ(w.CueCount(BattleCue::SOUND_WARNING), c.sounds);
        EXPECT_EQ(w.CueCount(BattleCue::VIBRATE_HARD), c.warnings);
    }
}

// Where the player's controls enter these states, with enough ki and without.
TEST(KiStateEntryTest, PlayerControlsReachTheStatesAndAShortPressLeavesTheStateRunning) {
    // The stick and the charge button are held for the whole case to keep the fighter in the
    // starting state; the press comes once on top of them.
    struct Case {
        const char* name;
        StateID from;
        bool stick, charge;
        const char* press;
        float ki;
        StateID expected;
    };
    // The short rows sit under the price of what they ask for, such as 9 ki against the opener's
    // 10, and expect the fighter to stay where it was.
    const std::vector<Case> cases = {
        {"ki from idle", StateID::IDLE_STATE, false, false, InputManager::BTN_KI, 100,
         StateID::KI_BLAST_STATE},
        {"ki while moving", StateID::MOVE_STATE, true, false, InputManager::BTN_KI, 100,
         StateID::KI_BLAST_STATE},
        {"ki in a combo step", StateID::ATTACK_COMBO_0_STATE, false, false, InputManager::BTN_KI, 100,
         StateID::KI_BLAST_STATE},
        {"ki while charging", StateID::CHARGE_KI_STATE, false, true, InputManager::BTN_KI, 100,
         StateID::KI_BEAM_STATE},
        {"attack while charging", StateID::CHARGE_KI_STATE, false, true, InputManager::BTN_ATK, 100,
         StateID::SUPER_ATK_BEGIN_STATE},
        {"ki from idle, short", StateID::IDLE_STATE, false, false, InputManager::BTN_KI, 3,
         StateID::IDLE_STATE},
        {"ki while charging, short", StateID::CHARGE_KI_STATE, false, true, InputManager::BTN_KI, 30,
         StateID::CHARGE_KI_STATE},
        {"attack while charging, short", StateID::CHARGE_KI_STATE, false, true, InputManager::BTN_ATK, 9,
         StateID::CHARGE_KI_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KiWorld w;
        for (auto& r : ConfigDataManager::configWarriorPower->records)
            r.KiRecoverSpeed = 0; // charging must not pay for the press
        w.input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, c.stick ? 1.0f : 0.0f);
        w.input.SetScriptedButton(InputManager::BTN_CHARGE, c.charge);
        w.player->ChangeState(c.from, nullptr);
        w.Run(c.from == StateID::ATTACK_COMBO_0_STATE ? 8 : 2); // past AtkDelay in the combo
        ASSERT_EQ(w.player->currentStateID(), c.from);
        // Set after the settling frames, so the amount at the moment of the press is exact.
        w.player->SetKI(c.ki);
        w.Run(1, w.PressAt(c.press, {w.frame}));
        EXPECT_EQ(w.player->currentStateID(), c.expected);
        if (c.expected == StateID::SUPER_ATK_BEGIN_STATE) {
            // The controls enter the opener with the strong attack already queued behind it, which
            // is what a contact then moves on to.
            EXPECT_EQ(w.player->queueState, StateID::SUPER_ATK_STATE);
            EXPECT_FLOAT_EQ(w.player->KI(), c.ki - 10);
        }
    }
}

// A combo step whose data chains through the opener enters it whatever the ki: the chain never stops short
// for want of ki, and the opener's price stops at empty.
TEST(KiStateEntryTest, AComboStepChainsThroughTheOpenerWhateverTheKiAndTheKiStopsAtZero) {
    // 50 pays the price in full. 5 and 0 reach the floor whenever the landed blow restores less
    // than 5 or 10 ki.
    for (float ki : {50.0f, 5.0f, 0.0f}) {
        SCOPED_TRACE(ki);
        KiWorld w;
        auto data = MeleeWorld::EditData(w.player);
        // The step is made to chain through a push, and only after a landed blow, which the
        // refresh below reports.
        data->atkData[0].needHitEnemy = true;
        data->atkData[0].needDash = false;
        data->atkData[0].needPush = true;
        w.player->LoadStateData();
        w.player->SetKI(ki);
        w.player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
        w.player->currentState->RefreshState(std::make_shared<AtkStateParam>(true, false));
        w.Run(30, w.PressAt(InputManager::BTN_ATK, {w.frame + 1}));
        const float landed = w.player->levelPowerInfo->kiHitRecover; // the step's landed blow
        EXPECT_EQ(w.FirstFrame(true, StateID::SUPER_ATK_BEGIN_STATE), w.changes.front().frame);
        // The blow's ki is added before the price of 10 is taken, and the floor applies to the
        // result. With 5 ki and a gain of 2 that is 5 + 2 - 10 = -3, so 0.
        EXPECT_FLOAT_EQ(w.player->KI(), std::max(0.0f, ki + landed - 10));
        EXPECT_GE(w.player->KI(), 0.0f);
    }
}

struct OpenerTest : ::testing::Test {
    KiWorld w;
    // Enters the opener with the strong attack queued behind it. The queue is filled first, and
    // the change log is cleared last so that it holds only what follows.
    void Open() {
        w.player->queueState = StateID::SUPER_ATK_STATE;
        w.player->queueParam = nullptr;
        w.player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                              std::make_shared<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        w.changes.clear();
    }
    SuperAtkBeginState* Opener() {
        return KiWorld::State<SuperAtkBeginState>(w.player, StateID::SUPER_ATK_BEGIN_STATE);
    }
};

TEST(OpenerStateTest, ContactEntersTheQueuedStrongAttackAndAMissEndsInIdleAfterThePushTime) {
    struct Case {
        int contactFrame; // -1: a miss
        StateID expected;
    };
    for (Case c : {Case{5, StateID::SUPER_ATK_STATE}, Case{-1, StateID::IDLE_STATE}}) {
        SCOPED_TRACE(c.contactFrame);
        KiWorld k;
        k.player->queueState = StateID::SUPER_ATK_STATE;
        k.player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                              std::make_shared<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        EXPECT_FLOAT_EQ(k.player->KI(), 90) << "paid on entry, hit or miss";
        const float pushTime =
            KiWorld::State<SuperAtkBeginState>(k.player, StateID::SUPER_ATK_BEGIN_STATE)->pushData.pushTime;
        k.changes.clear();
        int f0 = k.frame;
        // The contact is a bare refresh of the opener at the chosen frame. With -1 the condition
        // is never met, so the push simply runs out.
        k.Run(60, [&](int f) {
            if (f - f0 == c.contactFrame && k.player->currentStateID() == StateID::SUPER_ATK_BEGIN_STATE)
                k.player->currentState->RefreshState(nullptr);
        });
        // The list must not be empty before its first entry is read.
        ASSERT_FALSE(k.changes.empty());
        EXPECT_EQ(k.changes[0].to, c.expected);
        int at = k.changes[0].frame - f0;
        // A contact at frame 5 is expected to change state at 6, give or take one. A miss waits
        // out the whole push time.
        EXPECT_NEAR(at, c.contactFrame >= 0 ? c.contactFrame + 1 : pushTime * 60 + 1, 1);
        // A contact uses the entry; a miss leaves it queued for a later teleport.
        EXPECT_EQ(k.player->queueState, c.contactFrame >= 0 ? StateID::NULL_STATE : StateID::SUPER_ATK_STATE);
    }
}

// The design's queue rule: the strong attack a missed opener leaves queued is where a later teleport from
// charging ends.
TEST_F(OpenerTest, AMissedOpenersQueuedStrongAttackEndsALaterTeleportFromCharging) {
    Open();
    w.RunWhile(w.player, StateID::SUPER_ATK_BEGIN_STATE);
    ASSERT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    ASSERT_EQ(w.player->queueState, StateID::SUPER_ATK_STATE);
    // Charging in between must leave the queue alone, or the teleport would have nothing to end
    // in.
    w.player->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    w.Run(3);
    w.player->ChangeState(StateID::TELEPORT_STATE, nullptr);
    w.RunWhile(w.player, StateID::TELEPORT_STATE);
    EXPECT_EQ(w.player->currentStateID(), StateID::SUPER_ATK_STATE);
    EXPECT_EQ(w.player->queueState, StateID::NULL_STATE) << "used up by the teleport";
}

TEST(OpenerStateTest, TheLungeDecaysInProportionBendsTowardAHeightGapAndStopsOnContact) {
    struct Case {
        float playerY, npcY;
        int ySign; // of the first frame's vertical move
    };
    // The fighters start 400 apart across. The gaps in height are 0, 130 up and 180 down, so the
    // first step should be level, rising or falling.
    for (Case c : {Case{20, 20, 0}, Case{20, 150, 1}, Case{200, 20, -1}}) {
        SCOPED_TRACE(c.npcY - c.playerY);
        KiWorld k({-150, c.playerY, 0}, {250, c.npcY, 0});
        k.player->queueState = StateID::SUPER_ATK_STATE;
        k.player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                              std::make_shared<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        auto* o = KiWorld::State<SuperAtkBeginState>(k.player, StateID::SUPER_ATK_BEGIN_STATE);
        const PushData push = o->pushData;
        ASSERT_GT(push.speed, 0);
        engine::Vector3 p0 = KiWorld::Pos(k.player);
        k.Run(1);
        engine::Vector3 step = KiWorld::Pos(k.player) - p0;
        EXPECT_GT(step.x, 0);
        if (c.ySign == 0) {
            EXPECT_NEAR(step.y, 0, 1e-3);
        }
        if (c.ySign != 0) {
            EXPECT_EQ(step.y > 0 ? 1 : -1, c.ySign);
        }
        // One frame of friction takes off a share of the speed and not a fixed amount: at speed
        // 600 and friction 3 it is 600 - 3 * 600 / 60 = 570.
        EXPECT_NEAR(o->_pushSpeed, push.speed - push.friction * push.speed / 60.0f, 1e-2);
        o->RefreshState(nullptr);
        // Clearing the queue after the contact works because the refresh only notes the contact;
        // had it changed state at once, the queued attack would already be running.
        k.player->queueState =
            StateID::NULL_STATE; // contact with nothing queued: no move, idle after pushTime
        engine::Vector3 p1 = KiWorld::Pos(k.player);
        k.Run(1);
        // The limit is 1 unit and not zero, which leaves room for small movement that is not the
        // lunge.
        EXPECT_LT((KiWorld::Pos(k.player) - p1).Magnitude(), 1.0f) << "no lunge after contact";
        k.RunWhile(k.player, StateID::SUPER_ATK_BEGIN_STATE);
        EXPECT_EQ(k.player->currentStateID(), StateID::IDLE_STATE) << "not stuck waiting for a queue";
    }
}

struct StrongAttackTest : ::testing::Test {
    KiWorld w;
    SuperAtkState* Strong() { return KiWorld::State<SuperAtkState>(w.player, StateID::SUPER_ATK_STATE); }
    // Takes the strong attack from the queue with ChangeQueueState, the way a contact or a
    // teleport reaches it, and then empties the change log.
    void EnterThroughTheQueue() {
        w.player->queueState = StateID::SUPER_ATK_STATE;
        w.player->ChangeQueueState();
        w.changes.clear();
    }
};

// The clip's own blows refresh the state too (each restarts the step), so the end comes endAtkTime after
// the last refresh, whoever sent it.
TEST(StrongAttackStateTest, ARefreshRestartsTheStepAndTheTimerWithoutReplayingTheClip) {
    // -1 runs the attack with only its own blows; 40 adds a blocked blow before the frame that
    // follows the first 40.
    for (int blockedAt : {-1, 40}) {
        SCOPED_TRACE(blockedAt);
        KiWorld k;
        k.player->queueState = StateID::SUPER_ATK_STATE;
        k.player->ChangeQueueState();
        auto* s = KiWorld::State<SuperAtkState>(k.player, StateID::SUPER_ATK_STATE);
        ASSERT_EQ(k.player->currentState, s);
        const PushData push = s->movePushData;
        int lastRefresh = 0, frames = 0;
        float lastTime = 0;
        while (k.player->currentStateID() == StateID::SUPER_ATK_STATE && frames < 200) {
            if (frames == blockedAt) {
                s->RefreshState(std::make_shared<AtkStateParam>(false, true));
                EXPECT_EQ(s->_runStateTime, 0.0f);
                EXPECT_EQ(s->_moveSpeed, push.speed) << "the step starts over from full speed";
                float clipTime = k.player->animator->normalizedTime();
                engine::Vector3 p = KiWorld::Pos(k.player);
                k.Run(1);
                ++frames;
                EXPECT_GT(k.player->animator->normalizedTime(), clipTime) << "the clip plays on";
                // One frame at full speed covers push.speed / 60, which confirms that the step
                // really moves again and not only that its fields were reset.
                EXPECT_NEAR((KiWorld::Pos(k.player) - p).Magnitude(), push.speed / 60.0f, 0.5f);
                // The frame counter has already moved on, so one is taken off to give the moment
                // of the refresh, 40 here.
                lastRefresh = frames - 1;
                lastTime = s->_runStateTime;
                continue;
            }
            float before = s->_runStateTime;
            k.Run(1);
            ++frames;
            // The state's timer only falls when something restarts it, so a smaller value after
            // the frame reveals a refresh sent from within the frame.
            if (k.player->currentState == s && s->_runStateTime < before) lastRefresh = frames - 1;
            lastTime = s->_runStateTime;
        }
        (void)lastTime;
        EXPECT_EQ(k.player->currentStateID(), StateID::IDLE_STATE);
        // Measured from the last refresh and not from entry: with an endAtkTime of 0.5 s and a
        // refresh at 40, idle is due at about 40 + 31 = 71.
        EXPECT_NEAR(frames - lastRefresh, s->stateData.endAtkTime * 60 + 1, 1.5);
        if (blockedAt > 0) {
            EXPECT_EQ(lastRefresh, blockedAt);
        }
    }
}

TEST_F(StrongAttackTest, AnOptionalProjectileLeavesOncePerUseAndGoesBackOnExit) {
    auto data = MeleeWorld::EditData(w.player);
    // 0.05 s is 3 frames, so the shot has left well within the first 10 frames run below.
    data->superAtkData.projectile = Projectile{"Skills/ki_blast", 0.05f, {28, 6, 0}, false};
    w.player->LoadStateData();
    w.npc->transform().localPosition = {250, 250, 0}; // out of the shot's way
    EnterThroughTheQueue();
    w.Run(10);
    // The refresh sets the state's timer back to zero, so the creation time is passed a second
    // time in the next 10 frames. Only a record of the shot already fired keeps a second one from
    // leaving.
    Strong()->RefreshState(nullptr);
    w.Run(10);
    EXPECT_EQ(w.Live<KiBlast>(w.player).size(), 1u) << "a restart does not fire again";
    w.RunWhile(w.player, StateID::SUPER_ATK_STATE);
    w.Run(1);
    EXPECT_TRUE(w.Live<KiBlast>(w.player).empty()) << "returned when the attack ends";
}

// A template missing at run time: one log line for the whole fight, and every state runs its course.
TEST(KiStateMissingTemplateTest, StatesRunTheirCourseWithoutSpawningAndTheSpawnerLogsOnce) {
    KiWorld w;
    auto data = MeleeWorld::EditData(w.player);
    data->kiBlastData.projectile.prefab = "Skills/no_such_blast";
    data->kiBeamData.projectile.prefab = "Skills/no_such_beam";
    data->kiBeamData.focus = false;
    data->superAtkData.projectile = Projectile{"Skills/no_such_strike", 0.05f, {}, false};
    w.player->LoadStateData();
    // Two uses in the same world, so a message logged on each failed spawn would be counted twice
    // at the end.
    for (int use = 0; use < 2; ++use) {
        w.player->SetKI(100);
        for (StateID s : {StateID::KI_BLAST_STATE, StateID::KI_BEAM_STATE, StateID::SUPER_ATK_STATE}) {
            SCOPED_TRACE(int(s));
            // The strong attack is entered through the queue, as in the other tests, while the two
            // ki states are entered directly.
            if (s == StateID::SUPER_ATK_STATE) {
                w.player->queueState = s;
                w.player->ChangeQueueState();
            } else {
                w.player->ChangeState(s, nullptr);
            }
            int frames = w.RunWhile(w.player, s);
            EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
            EXPECT_LT(frames, 600);
        }
    }
    // BaseSkill is asked for here so that one check covers blasts, beams and the strong attack's
    // projectile alike.
    EXPECT_TRUE(w.Live<BaseSkill>(w.player).empty());
    for (const char* name : {"no_such_blast", "no_such_beam", "no_such_strike"})
        EXPECT_EQ(w.LogLines(name), 1) << name;
}

} // namespace
