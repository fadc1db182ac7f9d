/*
 * Checks the ki beam state of the player and of the NPC, from charge to exit, by stepping a
 * simulated battle frame by frame. Most tests build a fresh KiWorld, put a fighter into
 * KI_BEAM_STATE, run until the beam has left, and then send the state the messages a beam would
 * send through RefreshState. Times in the data are seconds and the world runs at 60 frames a
 * second, so expectations multiply by 60 and allow a frame or so. The last test sends no messages
 * itself and lets two real beams meet.
 */
#include <gtest/gtest.h>

#include "KiStatesTestSupport.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/states/ki/NPCKiBeamState.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

// Used for the NPC as well: its state is looked up through the same base type, so both fighters
// can be read through KiBeamState's fields.
KiBeamState* BeamState(BaseCharacter* f) {
    return KiWorld::State<KiBeamState>(f, StateID::KI_BEAM_STATE);
}

// Runs until the beam of `f` has been fired; frames taken.
int UntilFired(KiWorld& w, BaseCharacter* f) {
    int n = 0;
    // The cap of 300 frames keeps a beam that never fires from hanging the run; callers then fail
    // on their own check of the beam.
    while (!BeamState(f)->isSpawnProjectile && n < 300) {
        w.Run(1);
        ++n;
    }
    return n;
}

TEST(PlayerKiBeamStateTest, ChargeCutInReleaseChargeEndAndBeamFollowTheData) {
    for (bool focus : {true, false}) {
        SCOPED_TRACE(focus);
        // A new world for each pass, so ki, camera counts and recorded vibrations start from
        // nothing and can be compared with exact totals.
        KiWorld w;
        auto data = MeleeWorld::EditData(w.player);
        data->kiBeamData.focus = focus;
        w.player->LoadStateData();
        const KiBeamSkillData& d = data->kiBeamData;
        w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
        KiBeamState* s = BeamState(w.player);
        // The price is taken on entry, before a single frame has run, from a full 100.
        EXPECT_FLOAT_EQ(w.player->KI(), 100 - d.kiCost);
        EXPECT_TRUE(w.player->canBeTeleAtk) << "open to a teleport attack while charging";
        EXPECT_EQ(w.npc->_isPause, focus) << "the cut-in freezes the opponent";
        EXPECT_EQ(w.cam->Count("target"), focus ? 1 : 0);
        EXPECT_EQ(w.vibrations, (std::vector<std::string>{"play 1.40"}));

        // -1 stands for a moment not seen yet. Each is recorded once, at the first frame that
        // shows it, and stays -1 if it never comes.
        int release = -1, chargeEnd = -1, fired = -1, kept = 0;
        for (int f = 1; f <= 100; ++f) {
            w.Run(1);
            if (release < 0 && w.cam->Count("all") > 0) {
                release = f;
                EXPECT_FALSE(w.npc->_isPause);
            }
            if (chargeEnd < 0 && s->isChargeEnd) {
                chargeEnd = f;
                EXPECT_EQ(KiWorld::Clip(w.player), AnimationIndex::KI_BEAM_ACTIVE);
                EXPECT_TRUE(w.npc->dontTeleport);
                EXPECT_FALSE(w.player->canBeTeleAtk);
            }
            if (fired < 0 && s->m_UltimateSkill) fired = f;
            // Read after the charge-end check above, so the frame that ends the charge no longer
            // counts and only effects held before it do.
            if (chargeEnd < 0) kept = std::max(kept, int(s->prepareFxSpawn.size()));
        }
        EXPECT_EQ(kept, 2) << "both prepare effects were held during the charge";
        EXPECT_TRUE(s->prepareFxSpawn.empty());
        for (const ParticleEffect& p : d.prepareFx)
            EXPECT_EQ(w.Spawned(p.prefab), 0) << "returned at the charge end: " << p.prefab;
        // Each frame tests the time reached before it, so a moment lands one or two frames after its time.
        EXPECT_NEAR(chargeEnd, d.chargeEnergyTime * 60 + 1.5f, 1);
        // With a creation time of 1 s the target is 61.5, and a margin of 1 accepts exactly frames
        // 61 and 62.
        EXPECT_NEAR(fired, d.projectile.timeCreate * 60 + 1.5f, 1);
        if (focus) {
            // The camera lets go CAMERA_LEAD seconds before the charge ends, so the opponent is
            // already moving again when the beam is due.
            EXPECT_NEAR(release, (d.chargeEnergyTime - KiBeamState::CAMERA_LEAD) * 60 + 1.5f, 1);
        }
        if (!focus) {
            EXPECT_EQ(release, -1) << "no cut-in, no camera moves";
        }
        ASSERT_TRUE(s->m_UltimateSkill);
        EXPECT_EQ(w.Live<KiBeam>(w.player).size(), 1u);
    }
}

TEST(PlayerKiBeamStateTest, LeftDuringTheCutInItStillLetsTheBattleAndTheCameraGo) {
    KiWorld w;
    w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    // Stops while the cut-in still holds the opponent. The assertion below guards this, since a
    // later blow would not exercise the early exit.
    w.Run(20);
    ASSERT_TRUE(w.npc->_isPause);
    const HitData* blow = w.npc->GetHitData(HitDataIndexName::ATK_COMBO_1);
    ASSERT_TRUE(blow);
    // The blow takes the player out of the state from outside, so the freeze, the camera and the
    // vibration have to be undone by leaving and not by the cut-in's own timer.
    w.player->OnGetHit(blow, {}, {-1, 0, 0}, w.npc->damage_base);
    EXPECT_NE(w.player->currentStateID(), StateID::KI_BEAM_STATE);
    EXPECT_FALSE(w.npc->_isPause);
    EXPECT_EQ(w.cam->Count("all"), 1);
    EXPECT_EQ(w.vibrations.back(), "stop");
    // With the 20 frames before the blow this makes 140 since entry, while an undisturbed beam is
    // expected within the first 100, so a beam still pending would have shown up.
    w.Run(120);
    EXPECT_TRUE(w.Live<KiBeam>(w.player).empty()) << "a beam never leaves after the state is gone";
}

// The beam's four messages, and a null refresh (a clip event), as the player's state takes them.
TEST(PlayerKiBeamStateTest, TheBeamsMessagesEndStruggleOrLoseTheBeam) {
    // One message and its outcome: whether the player is still in the beam state right after it,
    // whether the push button is then shown, and whether the player takes the backlash.
    struct Case {
        const char* name;
        std::shared_ptr<UltimateSkillStateParam> msg; // null: a refresh with no argument
        bool stays, pushShown, hurt;
    };
    auto M = [](bool a, bool b, bool c, bool d) {
        return std::make_shared<UltimateSkillStateParam>(a, b, c, d);
    };
    const std::vector<Case> cases = {
        {"start of struggle", M(false, true, false, false), true, true, false},
        {"end of the beam", M(true, false, false, false), false, false, false},
        {"lost", M(true, true, true, false), false, false, true},
        {"draw", M(false, false, false, true), false, false, false},
        {"null", nullptr, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KiWorld w;
        w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
        // The messages concern a beam in flight, so it has to exist before one is sent.
        UntilFired(w, w.player);
        w.npc->transform().localPosition = {250, 280, 0}; // out of the beam's line: it never ends by itself
        // Up as if a struggle had shown it, except where the test is whether it comes up.
        w.pushBtn->SetActive(c.msg && (c.msg->isEndSkill || c.msg->isDrawFight));
        const int hp = w.player->HP();
        w.player->currentState->RefreshState(c.msg);
        EXPECT_EQ(w.player->currentStateID() == StateID::KI_BEAM_STATE, c.stays);
        EXPECT_EQ(w.pushBtn->activeSelf(), c.pushShown);
        if (c.hurt) {
            // Either hit reaction is accepted, because the point is that a reaction replaces the
            // beam state.
            StateID r = w.player->currentStateID();
            EXPECT_TRUE(r == StateID::HIT_HARD_STATE || r == StateID::HIT_NORMAL_STATE) << int(r);
            const HitData* dest = w.player->GetHitData(HitDataIndexName::KI_BEAM_DEST);
            // The damage is the hit's damageType as a number times the winner's base damage, cut
            // down to a whole number: 2 times 10.4 is 20.8 and costs 20 HP.
            EXPECT_EQ(hp - w.player->HP(), int(float(int(dest->damageType)) * w.npc->damage_base.Get()))
                << "its own backlash at the winner's damage";
        } else if (!c.stays) {
            EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
        }
        if (c.stays) {
            // Counted from now, on top of the frames spent before firing, so the state's end time
            // has passed by more than half a second.
            w.Run(int(BeamState(w.player)->stateData.endTime * 60) + 30);
            // Only two cases get here, the struggle and the null refresh, so having a message is
            // the same as being in a struggle.
            EXPECT_EQ(w.player->currentStateID() == StateID::KI_BEAM_STATE, c.msg != nullptr)
                << "a struggle outlasts the end time; without one the state ends on time";
        }
        if (!c.stays) {
            EXPECT_TRUE(w.Live<KiBeam>(w.player).empty());
        }
    }
}

// Data the state must survive: an effect that starts after the charge end (nothing else returns it), and a
// definition without the backlash hit (no reaction would replace the lost beam's state).
TEST(PlayerKiBeamStateTest, LateEffectsGoBackOnExitAndALostBeamWithoutBacklashDataStillEnds) {
    KiWorld w;
    auto data = MeleeWorld::EditData(w.player);
    data->kiBeamData.focus = false;
    // 1.6 s is frame 96, after the charge end and inside the 110 frames run below.
    data->kiBeamData.prepareFx.push_back(ParticleEffect{"Effects/beam_charge", 1.6f, {24, 4, 0}, 0, false});
    std::erase_if(data->hitDataList,
                  [](const HitData& h) { return h.index == HitDataIndexName::KI_BEAM_DEST; });
    // The edits come before LoadStateData and the entry after it, the order the other tests with
    // edited data keep too.
    w.player->LoadStateData();
    w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    w.Run(110);
    // The regular prepare effects were returned at the charge end, so the one left is the late
    // effect.
    EXPECT_EQ(BeamState(w.player)->prepareFxSpawn.size(), 1u);
    EXPECT_EQ(w.Spawned("Effects/beam_charge"), 1);
    // The flags of a lost beam. With the backlash hit erased above, the state has to find its own
    // way to idle.
    w.player->currentState->RefreshState(std::make_shared<UltimateSkillStateParam>(true, true, true, false));
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(w.Spawned("Effects/beam_charge"), 0);
    EXPECT_TRUE(w.Live<KiBeam>(w.player).empty());
}

TEST(PlayerKiBeamStateTest, EachPushKiPressWhileTheBeamExistsIsOnePush) {
    KiWorld w;
    w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    w.Run(10, w.PressAt(InputManager::BTN_PUSH_KI, {w.frame + 2})); // before the beam: nothing to push
    UntilFired(w, w.player);
    auto* beam = dynamic_cast<KiBeam*>(BeamState(w.player)->m_UltimateSkill.Get());
    ASSERT_TRUE(beam);
    const float base = beam->moveSpeed;
    EXPECT_FLOAT_EQ(beam->currentSpeed, base);
    int f0 = w.frame;
    // Six pressed frames make three presses: f0+1, f0+4, and f0+8 to f0+11 as one held button. The
    // press made before the beam existed must not be stored up either, which the speed check above
    // settles.
    w.Run(20, w.PressAt(InputManager::BTN_PUSH_KI, {f0 + 1, f0 + 4, f0 + 8, f0 + 9, f0 + 10, f0 + 11}));
    EXPECT_FLOAT_EQ(beam->currentSpeed, base + 3 * KiWorld::KI_FORCE) << "a held button is one press";
}

// The NPC's beam: 0.5 s ahead of the data unless its bot asked for the full charge, once.
TEST(NpcKiBeamStateTest, TheBeamComesHalfASecondEarlyUnlessTheBotAskedForTheFullChargeOnce) {
    KiWorld w;
    auto* s = KiWorld::State<NPCKiBeamState>(w.npc, StateID::KI_BEAM_STATE);
    const KiBeamSkillData& d = w.npc->fighterData->kiBeamData;
    struct Use {
        bool flag;
        float early;
    };
    // The plain case comes again after the flagged one to show that a full charge does not carry
    // over to the next beam.
    for (Use u : {Use{false, 0.5f}, Use{true, 0}, Use{false, 0.5f}}) {
        SCOPED_TRACE(u.flag);
        // Refilled on each pass, since a beam's price could otherwise leave the next one short.
        w.npc->SetKI(100);
        w.player->transform().localPosition = {-150, 20, 0};
        w.npc->changeKiBeamSpeed = u.flag;
        w.npc->ChangeState(StateID::KI_BEAM_STATE, nullptr);
        EXPECT_FALSE(w.npc->changeKiBeamSpeed) << "used up by this beam";
        EXPECT_FLOAT_EQ(s->ChargeTime(), d.chargeEnergyTime - u.early);
        EXPECT_FLOAT_EQ(s->ActiveTime(), d.projectile.timeCreate - u.early);
        EXPECT_FLOAT_EQ(s->cameraReleaseTime, s->ChargeTime() - KiBeamState::CAMERA_LEAD);
        w.Run(20);
        // Moved after the charge has begun and before it ends, so a beam aimed at the position on
        // entry would miss the expected direction.
        w.player->transform().localPosition = {-150, 200, 0}; // the player flies up during the charge
        // UntilFired counts from its own call, so the 20 frames already run are added. Half a
        // second early means 30 frames fewer than the data's time.
        int frames = 20 + UntilFired(w, w.npc);
        EXPECT_NEAR(frames, (d.projectile.timeCreate - u.early) * 60 + 1, 1);
        auto live = w.Live<KiBeam>(w.npc);
        ASSERT_EQ(live.size(), 1u);
        engine::Vector3 toPlayer = (KiWorld::Pos(w.player) - KiWorld::Pos(w.npc)).Normalized();
        EXPECT_NEAR(live[0]->Axis().y, toPlayer.y, 0.05f) << "aimed where the player is at the charge end";
        w.npc->ChangeState(StateID::IDLE_STATE, nullptr);
        // Leaving and running a frame clears this beam away. A leftover would make the next pass
        // find two live beams.
        w.Run(1);
    }
}

TEST(NpcKiBeamStateTest, InAStruggleItPushesAtRandomGapsAndHandsTheTaskBackOnExit) {
    KiWorld w;
    w.npc->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    UntilFired(w, w.npc);
    auto* s = KiWorld::State<NPCKiBeamState>(w.npc, StateID::KI_BEAM_STATE);
    auto* beam = dynamic_cast<KiBeam*>(s->m_UltimateSkill.Get());
    ASSERT_TRUE(beam);
    w.player->transform().localPosition = {-150, 280, 0}; // out of the line
    w.Run(30);
    EXPECT_FLOAT_EQ(beam->currentSpeed, beam->moveSpeed) << "no pushes before a struggle";
    s->RefreshState(std::make_shared<UltimateSkillStateParam>(false, true, false, false));
    std::vector<int> pushFrames;
    float speed = beam->currentSpeed;
    for (int f = 0; f < 240; ++f) {
        w.Run(1);
        // A push shows only as a rise in speed between two frames, so pushes are found by
        // comparing with the frame before.
        if (beam->currentSpeed > speed) pushFrames.push_back(f);
        speed = beam->currentSpeed;
    }
    EXPECT_FALSE(w.pushBtn->activeSelf()) << "the push button is the player's";
    ASSERT_GE(pushFrames.size(), 10u);
    // Between 10 and 32 pushes in 240 frames means one every 7.5 to 24 frames on average.
    EXPECT_LE(pushFrames.size(), 32u);
    for (size_t i = 1; i < pushFrames.size(); ++i)
        EXPECT_LE(pushFrames[i] - pushFrames[i - 1], int(NPCKiBeamState::MAX_PUSH_GAP * 60) + 2);
    EXPECT_EQ(w.npc->currentStateID(), StateID::KI_BEAM_STATE) << "a struggle outlasts the end time";
    const float countdown = s->_pushUltimateMoveSpd;
    // Set by hand so that its return to None can only come from leaving the state.
    w.npc->botControl->currentTask = TaskIndex::WantToUltimateMove;
    w.npc->ChangeState(StateID::IDLE_STATE, nullptr);
    EXPECT_EQ(w.npc->botControl->currentTask, TaskIndex::None);
    EXPECT_FALSE(w.player->dontTeleport);
    w.npc->SetKI(100);
    w.npc->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    // Compared right after entry, before a frame can count it down, so a reset or a new draw on
    // entry would show.
    EXPECT_EQ(s->_pushUltimateMoveSpd, countdown) << "the countdown carries over between beams";
}

// End to end on the real skills: the player's beam meets the NPC's answer, the player mashes the push
// button, the clash point moves into the NPC's beam and the NPC reels from its own backlash.
TEST(BeamStruggleBattleTest, MashingPushKiWinsTheStruggleAndTheLoserTakesItsBacklash) {
    KiWorld w{{-200, 20, 0}, {200, 20, 0}};
    w.player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    // Waits for the player's cut-in to release the camera, because until then the NPC is frozen.
    while (w.cam->Count("all") == 0 && w.frame < 400)
        w.Run(1);
    // The bot answers as it does: a full-length charge once the player's cut-in lets go.
    w.npc->changeKiBeamSpeed = true;
    w.npc->ChangeState(StateID::KI_BEAM_STATE, nullptr);
    KiBeamState* mine = BeamState(w.player);
    KiBeamState* theirs = BeamState(w.npc);
    for (int i = 0; i < 300 && !(mine->m_IsHitOtherUltimate && theirs->m_IsHitOtherUltimate); ++i)
        w.Run(1);
    ASSERT_TRUE(mine->m_IsHitOtherUltimate && theirs->m_IsHitOtherUltimate) << "the beams met head-on";
    EXPECT_TRUE(w.pushBtn->activeSelf());
    auto* beam = dynamic_cast<KiBeam*>(mine->m_UltimateSkill.Get());
    ASSERT_TRUE(beam);
    // The player stands at x -200 and the NPC at 200, so a growing x means the clash point is
    // moving toward the NPC.
    const float clash = beam->GetBeamEndPoint().x;
    const int hp = w.npc->HP();
    std::vector<int> taps;
    // A tap on every third frame leaves two frames of release between them, so each counts as a
    // new press: 200 in 600 frames.
    for (int f = w.frame; f < w.frame + 600; f += 3)
        taps.push_back(f);
    bool moved = false;
    w.Run(600, [&](int f) {
        w.PressAt(InputManager::BTN_PUSH_KI, taps)(f);
        // The beam is looked up anew each frame because it ends during this run, and a pointer
        // kept from before would outlive it.
        if (auto* b = dynamic_cast<KiBeam*>(mine->m_UltimateSkill.Get()))
            moved = moved || b->GetBeamEndPoint().x > clash + 50;
    });
    EXPECT_TRUE(moved) << "the clash point was driven toward the NPC";
    // FirstFrame gives -1 for a state never entered, so the larger of the two is the frame of
    // whichever reaction came. Its first argument picks the player when true and the NPC when
    // false.
    int reeled = std::max(w.FirstFrame(false, StateID::HIT_HARD_STATE),
                          w.FirstFrame(false, StateID::HIT_NORMAL_STATE));
    EXPECT_GT(reeled, 0) << "the loser took its backlash";
    EXPECT_LT(w.npc->HP(), hp);
    EXPECT_FALSE(w.pushBtn->activeSelf()) << "the push button went with the struggle";
    EXPECT_EQ(w.FirstFrame(true, StateID::HIT_HARD_STATE), -1);
    EXPECT_EQ(w.FirstFrame(true, StateID::HIT_NORMAL_STATE), -1);
    EXPECT_NE(w.player->currentStateID(), StateID::KI_BEAM_STATE) << "the winner's beam ran its course";
    EXPECT_TRUE(w.Live<KiBeam>(w.player).empty() && w.Live<KiBeam>(w.npc).empty());
}

} // namespace
