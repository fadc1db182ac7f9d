/*
 * Fires beams between two fighters 600 units apart and checks how a beam grows, hits, struggles
 * with another beam, ends and is reused. The fixture links the fighters and runs the engine for 20
 * frames; the tests then move the opponent where needed, fire, and step at 60 frames a second.
 * Results are read from the beams' own fields, from the hits recorded on a fighter and from the
 * messages its beam state received. Struggle tests call UntilStruggle first, so that message 0 is
 * the start and message 1 the outcome. One test checks the push button's pulse without any beam.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/skills/BeamPushButton.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

using Msg = std::tuple<bool, bool, bool, bool>;
// Packs the four flags in a fixed order so that a message is compared whole: a test then also
// notices a flag that should have stayed off.
Msg Flags(const UltimateSkillStateParam& p) {
    return {p.isEndSkill, p.isHitSuperSkill, p.isLosehitFight, p.isDrawFight};
}
const Msg START{false, true, false, false};
const Msg END{true, false, false, false};
// A lost struggle also carries the end and hit flags, so testing either flag alone would not tell
// it from END or START.
const Msg LOST{true, true, true, false};
const Msg DRAW{false, false, false, true};

struct BeamTest : ::testing::Test {
    engine::Engine engine;
    SkillWorld world{engine};
    SkillFighter a{"A", {0, 0, 0}, true, 8, "kael", 12};
    SkillFighter b{"B", {600, 0, 0}, false, 9, "dorn", 7};

    void SetUp() override {
        Link(a, b);
        engine.StepFrames(20);
    }
    // The muzzles lie 30 units in front of each fighter, at x = 30 and 570, so facing beams have
    // 540 units between them.
    KiBeam* FireA() { return a.Fire<KiBeam>("Skills/ki_beam", {30, 0, 0}, {1, 0, 0}); }
    KiBeam* FireB() { return b.Fire<KiBeam>("Skills/ki_beam", {570, 0, 0}, {-1, 0, 0}); }
    // Runs until both beams have announced the struggle.
    void UntilStruggle(KiBeam* x, KiBeam* y) {
        // 120 frames, two seconds, cap the wait so that beams which never meet fail the test
        // instead of hanging it.
        for (int i = 0; i < 120 && !(x->canHitOp && y->canHitOp); ++i)
            engine.Step();
        ASSERT_TRUE(x->canHitOp && y->canHitOp);
    }
};

TEST_F(BeamTest, GrowsAtItsSpeedAndLaysOutMuzzleBodyAndHead) {
    b.root->transform().localPosition = {600, 400, 0}; // nothing in the way
    KiBeam* beam = FireA();
    ASSERT_NE(beam, nullptr);
    const float start = (beam->startSprWidth + beam->endSprWidth) * 0.5f;
    EXPECT_EQ(beam->currentDistance, start);
    EXPECT_EQ(beam->offsetWidth, beam->endSprWidth + beam->startSprWidth - beam->midSprWidth);
    engine.StepFrames(30);
    // 30 frames at 60 a second are 0.5 s, so the beam has gained half of moveSpeed on top of its
    // first length.
    const float d = start + beam->moveSpeed * 0.5f;
    EXPECT_NEAR(beam->currentDistance, d, 1e-2);
    EXPECT_NEAR(beam->GetBeamEndPoint().x, 30 + d, 1e-2);
    EXPECT_NEAR(beam->boxCollider2D->size.x, d, 1e-2);
    EXPECT_NEAR(beam->boxCollider2D->offset.x, d * 0.5f, 1e-2);
    EXPECT_NEAR(beam->midRenderer->size.x, d - beam->offsetWidth * 0.5f, 1e-2);
    EXPECT_EQ(beam->oppSpeed, 0.0f) << "cleared by every redraw";
}

TEST_F(BeamTest, OnAFighterItGrowsAt50AndDealsFiveContactHitsThenTheEndHit) {
    b.root->transform().localPosition = {300, 0, 0};
    KiBeam* beam = FireA();
    while (b.fighter->hits.empty())
        engine.Step();
    const float d = beam->currentDistance;
    engine.Step();
    // One frame's growth while grinding: 50 / 60, about 0.83 units, in place of moveSpeed.
    EXPECT_NEAR(beam->currentDistance - d, KiBeam::HIT_GROWTH / 60, 1e-3);
    engine.StepFrames(2 * 60);
    // Two seconds are enough for the whole run: five contact hits and the closing one, and no
    // seventh follows within them.
    ASSERT_EQ(b.fighter->hits.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.fighter->hits[i].index, HitDataIndexName::KI_BEAM_CONTACT);
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(b.fighter->hits[i].time - b.fighter->hits[i - 1].time, 0.15f);
    EXPECT_EQ(b.fighter->hits[5].index, HitDataIndexName::KI_BEAM_END);
    EXPECT_GT(b.fighter->hits[5].time - b.fighter->hits[4].time, 0.1f);
    EXPECT_EQ(b.fighter->hits[0].damage, 12.0f);
    EXPECT_TRUE(beam->endSkill);
    EXPECT_NEAR(beam->transform().localScale.y, KiBeam::SHRINK_SCALE, 1e-4);
    ASSERT_EQ(a.beamState->messages.size(), 1u);
    EXPECT_EQ(Flags(a.beamState->messages[0]), END);
}

TEST_F(BeamTest, CanHitOppenentLooksForAFighterInItsLineWithin2000Units) {
    struct Case {
        engine::Vector3 at;
        bool expected;
    };
    KiBeam* beam = FireA();
    // Measured from the muzzle at x = 30, 1900 is 1870 away and inside the 2000, while 2300 is
    // 2270 away and outside. 20 units off the line still counts, 200 does not, and -300 lies
    // behind the muzzle.
    for (const Case& c : {Case{{600, 0, 0}, true}, Case{{1900, 20, 0}, true}, Case{{600, 200, 0}, false},
                          Case{{2300, 0, 0}, false}, Case{{-300, 0, 0}, false}}) {
        b.root->transform().localPosition = c.at;
        // No frame is stepped between cases, so the answer has to follow the position just set.
        EXPECT_EQ(beam->CanHitOppenent(), c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(BeamTest, BlastsOfBothTeamsVanishOnTouchingIt) {
    b.root->transform().localPosition = {600, 400, 0};
    KiBeam* beam = FireA();
    engine.StepFrames(10);
    auto* own = a.Fire<KiBlast>("Skills/ki_blast", {150, 60, 0}, {0, -1, 0});
    auto* enemy = b.Fire<KiBlast>("Skills/ki_blast", {200, -60, 0}, {0, 1, 0});
    engine.StepFrames(12);
    EXPECT_FALSE(world.Spawned(own));
    EXPECT_FALSE(world.Spawned(enemy));
    EXPECT_TRUE(world.Spawned(beam));
}

TEST_F(BeamTest, EqualBeamsHoldTheirClashPointAndDrawAfterTenSeconds) {
    KiBeam* x = FireA();
    KiBeam* y = FireB();
    UntilStruggle(x, y);
    ASSERT_EQ(a.beamState->messages.size(), 1u);
    EXPECT_EQ(Flags(a.beamState->messages[0]), START);
    ASSERT_EQ(b.beamState->messages.size(), 1u);
    EXPECT_EQ(Flags(b.beamState->messages[0]), START);
    EXPECT_TRUE(x->BEAM_FIGHT_OBJ->activeSelf());
    engine.Step();
    const float clash = x->GetBeamEndPoint().x;
    const float otherHead = y->GetBeamEndPoint().x;
    engine.StepFrames(5 * 60);
    EXPECT_NEAR(x->GetBeamEndPoint().x, clash, 1.0f);
    EXPECT_NEAR(y->GetBeamEndPoint().x, otherHead, 1.0f);
    EXPECT_TRUE(a.beamState->messages.size() == 1 && b.beamState->messages.size() == 1);
    // With the five seconds above this passes the ten-second limit; the 20 extra frames leave room
    // for the draw to be sent.
    engine.StepFrames(5 * 60 + 20);
    ASSERT_EQ(a.beamState->messages.size(), 2u);
    EXPECT_EQ(Flags(a.beamState->messages[1]), DRAW);
    ASSERT_EQ(b.beamState->messages.size(), 2u);
    EXPECT_EQ(Flags(b.beamState->messages[1]), DRAW);
    EXPECT_EQ(a.fighter->sounds.back(), SoundIndex::BALL_EXPLOSION);
    EXPECT_TRUE(a.fighter->hits.empty() && b.fighter->hits.empty());
}

TEST_F(BeamTest, OnePushOfDifferenceMovesTheClashPointAtKiForceUnitsPerSecond) {
    constexpr float KI_FORCE = 60;
    KiBeam* x = FireA();
    KiBeam* y = FireB();
    UntilStruggle(x, y);
    engine.StepFrames(2);
    // One push of 60 should carry the clash point 60 units in the 60 frames measured below, to the
    // right because A pushes.
    x->OwnerPushSpeed(KI_FORCE);
    engine.Step(); // the pushed speed reaches the other beam
    const float clash = x->GetBeamEndPoint().x;
    const float otherHead = y->GetBeamEndPoint().x;
    engine.StepFrames(60);
    EXPECT_NEAR(x->GetBeamEndPoint().x - clash, KI_FORCE, 1.5f);
    EXPECT_NEAR(y->GetBeamEndPoint().x - otherHead, KI_FORCE, 1.5f)
        << "the other head is driven back with it";
}

TEST_F(BeamTest, ABeamPushedIntoItsMuzzleLosesEveryFrameUntilItsStateLeaves) {
    KiBeam* x = FireA();
    KiBeam* y = FireB();
    UntilStruggle(x, y);
    // One push would drive the clash point only 120 units in the 120 frames allowed below; twenty
    // are there to bring B's beam down to its muzzle in that time.
    for (int i = 0; i < 20; ++i)
        x->OwnerPushSpeed(60);
    for (int i = 0; i < 120 && b.beamState->messages.size() < 2; ++i)
        engine.Step();
    ASSERT_GE(b.beamState->messages.size(), 2u);
    EXPECT_EQ(Flags(b.beamState->messages[1]), LOST);
    EXPECT_LT(y->currentDistance, y->startSprWidth * 0.5f);
    engine.StepFrames(2);
    // START, the first LOST, and one more LOST for each of the two frames just stepped.
    EXPECT_EQ(b.beamState->messages.size(), 4u) << "sent on every frame while the state stays";
    EXPECT_EQ(Flags(b.beamState->messages.back()), LOST);
    EXPECT_GE(y->currentDistance, 0.0f) << "never negative";
    for (const auto& m : a.beamState->messages)
        EXPECT_NE(Flags(m), LOST);
    b.fighter->currentState = b.idleState; // the loser's hit reaction took over
    engine.Step();
    EXPECT_EQ(b.beamState->messages.size(), 4u);
    EXPECT_EQ(b.idleState->refreshes, 0) << "beam messages only ever reach the beam state";
}

TEST_F(BeamTest, NoStruggleWhileEitherFighterIsOutOfTheOtherBeamsLine) {
    b.root->transform().localPosition = {600, 100, 0}; // B's beam still sees A; A's beam line misses B
    KiBeam* x = FireA();
    KiBeam* y = FireB();
    engine.StepFrames(90);
    EXPECT_TRUE(x->isHittingKiBeam);
    EXPECT_TRUE(x->BEAM_FIGHT_OBJ->activeSelf());
    EXPECT_FALSE(x->canHitOp || y->canHitOp);
    EXPECT_TRUE(a.beamState->messages.empty());
    // 540 units is the gap between the muzzles, so a longer beam has grown past the other's muzzle
    // instead of stopping where the two met.
    EXPECT_GT(x->currentDistance, 540.0f) << "both keep growing";
}

TEST_F(BeamTest, SpecialHitFreezesItForOneSecondThenShrinksAndEnds) {
    b.root->transform().localPosition = {600, 400, 0};
    KiBeam* beam = FireA();
    engine.StepFrames(10);
    beam->SpecialHitBeam();
    const float d = beam->currentDistance;
    EXPECT_TRUE(beam->BEAM_FIGHT_OBJ->activeSelf());
    engine.StepFrames(60);
    EXPECT_EQ(beam->currentDistance, d);
    EXPECT_TRUE(a.beamState->messages.empty());
    engine.StepFrames(10);
    ASSERT_EQ(a.beamState->messages.size(), 1u);
    EXPECT_EQ(Flags(a.beamState->messages[0]), END);
}

TEST_F(BeamTest, GetDestroyHidesThePushButtonOnlyWhenTheBeamHadNotEnded) {
    InputGUIHandle* gui = InputGUIHandle::I();
    gui->pushBtn = engine::GameObject::Create("push");
    KiBeam* beam = FireA();
    gui->ShowPush();
    beam->endSkill = true; // ended by its own rules: the state hides the button
    beam->GetDestroy();
    EXPECT_TRUE(gui->pushBtn->activeSelf());
    // The button is still showing from the first half, so hiding it can only be this beam's doing.
    KiBeam* cut = FireA();
    cut->GetDestroy(); // cut short mid-struggle
    EXPECT_FALSE(gui->pushBtn->activeSelf());
    EXPECT_FALSE(world.Spawned(cut));
}

TEST_F(BeamTest, AReusedBeamStartsFresh) {
    KiBeam* x = FireA();
    KiBeam* y = FireB();
    UntilStruggle(x, y);
    x->OwnerPushSpeed(100);
    engine.StepFrames(30);
    x->GetDestroy();
    y->GetDestroy();
    b.root->transform().localPosition = {600, 400, 0};
    KiBeam* again = FireA();
    // The pool may hand back either of the two returned beams; a new object would prove nothing
    // about resetting.
    ASSERT_TRUE(again == x || again == y);
    EXPECT_FALSE(again->canHitOp || again->isHittingKiBeam || again->isHittingEnemy || again->endSkill);
    EXPECT_EQ(again->currentSpeed, again->moveSpeed);
    EXPECT_EQ(again->_timePushKi, 0.0f);
    EXPECT_EQ(again->hitTime, 0);
    EXPECT_EQ(again->transform().localScale.y, 1.0f);
    EXPECT_FALSE(again->BEAM_FIGHT_OBJ->activeSelf());
    EXPECT_EQ(again->currentDistance, (again->startSprWidth + again->endSprWidth) * 0.5f);
}

TEST(BeamPushButtonTest, DressedPushNodePulsesWhileShownAndRestsWhenHidden) {
    engine::Engine engine;
    auto* node = engine::GameObject::Create("push");
    node->AddComponent<engine::UIRect>();
    auto* image = node->AddComponent<engine::Image>();
    BeamPushButton* look = BeamPushButton::Dress(*node);
    EXPECT_EQ(BeamPushButton::Dress(*node), look) << "dressing twice changes nothing";
    EXPECT_EQ(image->sprite, BeamPushButton::ART);
    ASSERT_NE(node->transform().Find("LBL_PUSH"), nullptr);
    float peak = 1;
    // 20 frames, a third of a second, are enough for the pulse to reach its top; the largest scale
    // seen is kept because the last frame may be past it.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        peak = std::max(peak, node->transform().localScale.x);
    }
    EXPECT_NEAR(peak, 1 + look->pulseScale, 0.01f);
    node->SetActive(false);
    // No frame runs after hiding, so the scale has to be back at 1 as soon as the node is switched
    // off.
    EXPECT_EQ(node->transform().localScale.x, 1.0f);
}

} // namespace

namespace {

TEST_F(BeamTest, AStruggleCannotStartWhileTheBeamIsOnAFighter) {
    b.root->transform().localPosition = {300, 0, 0};
    KiBeam* x = FireA();
    while (b.fighter->hits.empty())
        engine.Step();
    // B fires only once A's beam already grinds on it: the order is the point, since the beams
    // must meet while isHittingEnemy is set.
    KiBeam* y = b.Fire<KiBeam>("Skills/ki_beam", {270, 0, 0}, {-1, 0, 0});
    engine.StepFrames(20);
    ASSERT_TRUE(y->isHittingKiBeam) << "the beams do meet";
    EXPECT_TRUE(x->isHittingEnemy);
    EXPECT_FALSE(x->canHitOp);
    for (const auto& m : a.beamState->messages)
        EXPECT_NE(Flags(m), START);
    const float d = x->currentDistance;
    engine.Step();
    EXPECT_NEAR(x->currentDistance - d, KiBeam::HIT_GROWTH / 60, 1e-3) << "still grinding at 50 units/s";
}

// The look-ahead (2000 units along the beam) has its own results: asking it while the contact test walks its
// contacts must not hand the test the stage pieces far down the line.
TEST_F(BeamTest, TheLookAheadNeverEndsABeamOnStagePiecesFarDownItsLine) {
    b.root->transform().localPosition = {230, 220, 0}; // out of A's line; A is in B's
    auto* far = engine::GameObject::Create("far_rock");
    far->tag = "MAP";
    far->layer = 12;
    far->transform().localPosition = {930, 0, 0}; // 900 units ahead of A's muzzle
    far->AddComponent<engine::BoxCollider2D>()->size = {60, 300};
    // Bits of scenery the beam already covers and passes by: they fill its list of contacts.
    for (int i = 0; i < 10; ++i) {
        auto* bit = engine::GameObject::Create("spark_" + std::to_string(i));
        bit->layer = 13;
        bit->transform().localPosition = {40.0f + 6 * i, 0, 0};
        bit->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
    }
    KiBeam* beamA = FireA();
    const engine::Vector3 from{200, 220, 0};
    // B's beam slants down from (200, 220) to A's muzzle at (30, 0), so the two cross close to it,
    // well short of the rock.
    KiBeam* beamB = b.Fire<KiBeam>("Skills/ki_beam", from, (engine::Vector3{30, 0, 0} - from).Normalized());
    ASSERT_TRUE(beamA && beamB);
    for (int i = 0; i < 150 && !beamA->isHittingKiBeam; ++i)
        engine.Step();
    ASSERT_TRUE(beamA->isHittingKiBeam) << "the beams meet";
    engine.StepFrames(10);
    // The rock is centred at 930 and 60 wide, so its near face is at 900, 870 units from the
    // muzzle at 30; a shorter beam cannot be touching it.
    EXPECT_LT(beamA->currentDistance, 870);
    EXPECT_FALSE(beamA->endSkill) << "the rock 900 units away is not in reach yet";
}

} // namespace
