// Walking, flying and the player's dash, driven by scripted controls frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "StateTestSupport.h"
#include "game/battle/HudTween.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/states/locomotion/NPCMoveState.h"
#include "game/fighter/states/locomotion/PlayerDashState.h"
#include "game/fighter/states/locomotion/PlayerMoveState.h"
#include "game/fx/GhostEffect.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {

using B = InputManager;

// Checks the walk's speed on its first frame and once settled, then the clip for both stick
// directions, and last the return to idle.
TEST(LocomotionMoveTest, WalkingEasesInAtTheSmoothingFactorAndTheClipFollowsTheStick) {
    StateWorld w;
    w.Start();
    w.Stick(1, 0);
    // The change of state uses up this frame, so the velocity read after the next step is that of
    // the first walking frame.
    w.Step(); // idle sees the stick
    ASSERT_EQ(w.player->currentStateID(), StateID::MOVE_STATE);
    auto* move = StateWorld::State<PlayerMoveState>(w.player, StateID::MOVE_STATE);
    w.Step();
    // One frame covers a third of the way (20 per second over 1/60 s) toward 200 units per second.
    EXPECT_NEAR(move->_velocity.x, 200.0f / 3.0f, 0.5f);
    // At a third of the gap per frame, 31 frames leave 200 * (2/3)^31, less than a thousandth of a
    // unit, so the value has settled well within the tolerance.
    w.Step(30);
    EXPECT_NEAR(move->_velocity.x, 200.0f, 0.5f);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::MOVE_FORWARD) << "toward the opponent";
    // A clip started again on every frame would stay at time 0, so a time above 0 shows that it is
    // left running.
    float clipTime = w.player->animator->normalizedTime();
    EXPECT_GT(clipTime, 0.0f) << "a held direction does not restart its clip";
    w.Stick(-1, 0);
    w.Step(2);
    EXPECT_EQ(StateWorld::Clip(w.player), AnimationIndex::MOVE_BACK);
    EXPECT_TRUE(w.player->isFacingRight) << "walking back still faces the opponent";
    w.Stick(0, 0);
    w.Step();
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
}

// Only the clip is compared. Down on the ground still counts as movement and enters MOVE_STATE,
// but it shows the IDLE clip because there is no room to descend.
TEST(LocomotionMoveTest, VerticalClipsDependOnTheGround) {
    struct Case {
        float y, stickX, stickY;
        int clip;
    };
    const Case cases[] = {
        {StateWorld::GROUND_Y, 0, 1, AnimationIndex::MOVE_UP},
        {StateWorld::GROUND_Y, 0, -1, AnimationIndex::IDLE},
        {150, 0, -1, AnimationIndex::MOVE_DOWN},
        {150, 1, 1, AnimationIndex::MOVE_FORWARD}, // equal parts: the horizontal wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << " " << c.stickX << "," << c.stickY);
        StateWorld w({-100, c.y, 0}, {100, c.y, 0});
        w.Start();
        w.Stick(c.stickX, c.stickY);
        // The first step only takes the player from idle into the move state; the clip is chosen
        // in the steps after it.
        w.Step(3);
        EXPECT_EQ(StateWorld::Clip(w.player), c.clip);
    }
}

// Frames between the dust puffs of a walk (the frames where the move state's dust timer is re-armed).
std::vector<int> DustFrames(StateWorld& w, float stickX, int frames) {
    // The timer runs down between puffs, so a value above the previous frame's marks a re-arm. The
    // result holds loop indices, and the difference of two neighbours is the gap in frames. The
    // world must already be started.
    auto* move = StateWorld::State<PlayerMoveState>(w.player, StateID::MOVE_STATE);
    std::vector<int> at;
    w.Stick(stickX, 0);
    float last = move->timeSpamFX;
    for (int i = 0; i < frames; ++i) {
        w.Step();
        if (move->timeSpamFX > last) at.push_back(i);
        last = move->timeSpamFX;
    }
    return at;
}

TEST(LocomotionMoveTest, DustPuffsForwardEveryTenthAndBackEveryFifthOfASecondOnTheGroundOnly) {
    struct Case {
        // At 60 frames per second 0.1 s is 6 frames and 0.2 s is 12. The extra frame allows for
        // the timer not landing exactly on zero.
        float y, stickX;
        int gapMin, gapMax; // frames between puffs; 0 = no puff at all
    };
    const Case cases[] = {
        {StateWorld::GROUND_Y, 1, 6, 7},    // 0.1 s
        {StateWorld::GROUND_Y, -1, 12, 13}, // 0.2 s
        {150, 1, 0, 0},                     // flying raises no dust
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << " " << c.stickX);
        StateWorld w({-100, c.y, 0}, {100, c.y, 0});
        w.Start();
        std::vector<int> at = DustFrames(w, c.stickX, 60);
        if (c.gapMax == 0) {
            EXPECT_TRUE(at.empty());
            continue;
        }
        // Three puffs give at least two gaps to compare. Sixty frames leave room for them even at
        // the longest allowed gap: 60 / 13 is more than 4.
        ASSERT_GE(at.size(), 3u);
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], c.gapMin);
            EXPECT_LE(at[i] - at[i - 1], c.gapMax);
        }
    }
}

// Sideways flight closes the height difference slowly, and only beyond a small dead band; on the
// ground the player keeps its height.
TEST(LocomotionMoveTest, FlyingDriftsTowardTheOpponentsHeight) {
    struct Case {
        float playerY, npcY;
        int sign; // of the player's height change while flying sideways
    };
    const Case cases[] = {
        {100, 200, +1},
        {200, 100, -1},
        {150, 151, 0},                  // within 2 units: no drift
        {StateWorld::GROUND_Y, 200, 0}, // walking does not drift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerY << " -> " << c.npcY);
        StateWorld w({-100, c.playerY, 0}, {100, c.npcY, 0});
        w.Start();
        w.Stick(1, 0);
        // One step goes to leaving idle, which leaves 30 frames of movement.
        w.Step(31);
        float dy = StateWorld::Pos(w.player).y - c.playerY;
        if (c.sign == 0) {
            EXPECT_NEAR(dy, 0, 0.01f);
        } else {
            // A fifth of the vertical speed (150) for about half a second.
            EXPECT_GT(dy * c.sign, 10.0f);
            // A fifth of 150 is 30 units per second, or 15 over 30 frames. The lower bound leaves
            // room for easing in, and multiplying by the sign lets one pair of bounds serve both
            // directions.
            EXPECT_LT(dy * c.sign, 16.0f);
        }
    }
}

// The NPC's move state takes its direction from the bot and not from the stick, and unlike the
// player's it drifts even when it starts on the ground.
TEST(LocomotionMoveTest, NpcWalksWhereItsBotPointsFromTheNextFrameAndAlwaysDrifts) {
    StateWorld w({-100, 200, 0}, {100, StateWorld::GROUND_Y, 0});
    w.Start();
    w.npc->botControl->isChangingState = true; // the bot's own walking choice stays out: it is steered here
    w.npc->ChangeState(StateID::MOVE_STATE, nullptr);
    w.Step(30);
    EXPECT_GT(StateWorld::Pos(w.npc).y, StateWorld::GROUND_Y + 5)
        << "rises toward the player even from the ground";
    // The bot points nowhere so far, so the drift is the only movement and x must not change.
    EXPECT_NEAR(StateWorld::Pos(w.npc).x, 100, 0.01f);
    w.npc->botControl->moveDirection = {-1, 0};
    auto* move = StateWorld::State<NPCMoveState>(w.npc, StateID::MOVE_STATE);
    // The state works on its own copy of the direction, so a new one from the bot has no effect
    // before the next step.
    EXPECT_EQ(move->moveDirection.x, 0) << "taken at the next check";
    w.Step(30);
    EXPECT_LT(StateWorld::Pos(w.npc).x, 60);
    EXPECT_EQ(StateWorld::Clip(w.npc), AnimationIndex::MOVE_FORWARD) << "toward the player on its left";
}

// --- the dash

TEST(LocomotionMoveTest, DashWithTooLittleKiIsRefusedWithTheWarning) {
    StateWorld w;
    // The box starts hidden, so finding it active after the press shows that the refused dash
    // switched it on.
    auto* box = engine::GameObject::Create("warning")->AddComponent<HudTween>();
    box->gameObject().SetActive(false);
    InGameGUI::I()->warning_obj = box;
    w.Start();
    w.player->SetKI(4.9f); // the cost is 5
    w.Press({B::BTN_TELEPORT});
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_FLOAT_EQ(w.player->KI(), 4.9f);
    EXPECT_TRUE(box->gameObject().activeSelf());
    // 62 frames are just over a second at 60 per second, enough for the warning to have run out.
    w.Step(62);
    EXPECT_FALSE(box->gameObject().activeSelf()) << "the warning goes after a second";
    w.player->SetKI(5);
    w.Press({B::BTN_TELEPORT});
    EXPECT_EQ(w.player->currentStateID(), StateID::DASH_STATE) << "exactly the cost is enough";
}

// Records the displacement of each frame until the dash ends, then checks the list in two parts:
// the wind-up, which must be exactly still, and the flight, which must keep its direction and lose
// speed.
TEST(LocomotionMoveTest, DashWithoutInputFliesTowardWhereTheOpponentWasAndSlowsDown) {
    StateWorld w({-100, StateWorld::GROUND_Y, 0}, {100, 120, 0});
    w.Start();
    w.player->SetKI(50);
    w.Press({B::BTN_TELEPORT});
    ASSERT_EQ(w.player->currentStateID(), StateID::DASH_STATE);
    engine::Vector3 start = StateWorld::Pos(w.player);
    std::vector<engine::Vector3> steps;
    int frames = 0;
    engine::Vector3 last = start;
    // The limit of 60 frames, twice the expected length, keeps a dash that never ends from hanging
    // the test.
    while (w.player->currentStateID() == StateID::DASH_STATE && frames < 60) {
        w.Step();
        ++frames;
        engine::Vector3 p = StateWorld::Pos(w.player);
        steps.push_back(p - last);
        last = p;
        if (frames == 1) {
            EXPECT_FLOAT_EQ(w.player->KI(), 45) << "paid on the first frame";
            EXPECT_TRUE(w.player->ghostEffect->isActive) << "the trail runs";
            // The opponent drops to the player's own height once the dash has begun. A dash that
            // followed it would turn level and y / x would fall to 0; the 0.5 expected below shows
            // that the direction was fixed at the start.
            w.npc->transform().localPosition = {100, StateWorld::GROUND_Y, 0}; // the target moves away
        }
    }
    // Half a second in all, then idle (no stick held).
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(w.player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_FALSE(w.player->ghostEffect->isActive) << "the trail stops with the dash";
    EXPECT_FLOAT_EQ(w.player->KI(), 45) << "paid once";
    // Nothing moves during the 0.1 s wind-up.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(steps[size_t(i)].SqrMagnitude(), 0) << "frame " << i;
    // Then along (200, 100), the direction at the start, each step a little shorter than the one before.
    int moving = 0;
    // Larger than any real step, so the first moving frame passes the comparison and sets the mark
    // for the next one.
    float prev = 1e9f;
    for (const engine::Vector3& s : steps) {
        // Still frames carry no direction, and y / x would be 0 / 0 for them.
        if (s.SqrMagnitude() == 0) continue;
        ++moving;
        EXPECT_NEAR(s.y / s.x, 0.5f, 0.001f);
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.Magnitude(), prev);
        prev = s.Magnitude();
    }
    // Half a second is 30 frames, and the wind-up takes 6 of them, which leaves about 24; the
    // bound allows two fewer.
    EXPECT_GE(moving, 22);
    // 900 units per second is 15 per frame. The tolerance covers the little speed already lost by
    // this frame.
    EXPECT_NEAR(steps[7].Magnitude(), 900.0f / 60.0f, 0.2f) << "at the dash speed, per frame";
}

TEST(LocomotionMoveTest, DashSteersWithTheStickAfterTheWindUp) {
    struct Case {
        const char* name;
        float stickX, stickY;
        float dirX, dirY; // expected direction of the later steps
        StateID after;
    };
    const Case cases[] = {
        {"up", 0, 1, 0, 1, StateID::MOVE_STATE},
        {"down-right on the ground stays on the ground", 1, -1, 1, 0, StateID::MOVE_STATE},
        {"straight down on the ground holds still", 0, -1, 0, 0, StateID::MOVE_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateWorld w({-100, StateWorld::GROUND_Y, 0}, {100, 120, 0});
        w.Start();
        w.player->SetKI(50);
        w.Press({B::BTN_TELEPORT});
        // The stick moves only after the press, because idle ranks movement above teleport and
        // would start a walk instead of the dash.
        w.Stick(c.stickX, c.stickY);
        // Ten frames take the dash past its wind-up of 6, so the next five measure steered flight
        // only.
        w.Step(10);
        engine::Vector3 a = StateWorld::Pos(w.player);
        w.Step(5);
        // Down-right on the ground loses its downward part, and what remains normalises to (1, 0)
        // rather than to a slanted direction.
        engine::Vector3 d = (StateWorld::Pos(w.player) - a).Normalized(); // zero when it held still
        EXPECT_NEAR(d.x, c.dirX, 0.01f);
        EXPECT_NEAR(d.y, c.dirY, 0.01f);
        // With these the dash has had 45 frames, beyond its half second. The stick is still held,
        // so it ends in the move state and not in idle.
        w.Step(30);
        EXPECT_EQ(w.player->currentStateID(), c.after);
    }
}

TEST(LocomotionMoveTest, AnInterruptedDashGoesToItsFollowUpOrEndsAtOnce) {
    for (bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "a follow-up is queued" : "nothing queued");
        StateWorld w;
        StateWorld::Probes(w.player, {StateID::ATTACK_COMBO_1_STATE});
        w.Start();
        w.player->SetKI(50);
        w.Press({B::BTN_TELEPORT});
        // By now the dash is in flight, so the check on x below would notice any further movement.
        w.Step(10);
        if (queued) w.player->queueState = StateID::ATTACK_COMBO_1_STATE;
        // The refresh only marks the dash as interrupted; the change of state comes with the next
        // step.
        w.player->currentState->RefreshState(std::make_shared<AtkStateParam>(false, true));
        engine::Vector3 before = StateWorld::Pos(w.player);
        w.Step();
        EXPECT_EQ(w.player->currentStateID(), queued ? StateID::ATTACK_COMBO_1_STATE : StateID::IDLE_STATE);
        EXPECT_EQ(StateWorld::Pos(w.player).x, before.x) << "an interrupted dash moves no further";
        // With a follow-up this shows that the queue was used up, so the same state cannot be
        // entered a second time from it.
        EXPECT_EQ(w.player->queueState, StateID::NULL_STATE);
    }
}

} // namespace
