// Playback: event timing, attack boxes, speed, controller swaps, Play from a handler, the frame system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Writes every message it receives as "name@frame" (":arg" when there is one).
struct Recorder : Component {
    // Points at a list owned by the test and must be set before the first message arrives. Several
    // recorders may share one list, which then shows the order of arrival across objects.
    std::vector<std::string>* out = nullptr;
    void Listen(const std::string& name, std::function<void()> then = {}) {
        // The name and the follow-up are captured by value because the handler runs long after
        // Listen has returned.
        RegisterMessage(name, [this, name, then](const MessageArg& arg) {
            // The frame number moves with engine steps only. Tests that call Advance directly stay
            // on frame 0, hence lines such as "a@0".
            std::string line = name + "@" + std::to_string(Time::frameCount);
            // Only int and string arguments are written out; with a float or no argument the line
            // stays "name@frame".
            if (auto* i = std::get_if<int>(&arg)) line += ":" + std::to_string(*i);
            if (auto* s = std::get_if<std::string>(&arg)) line += ":" + *s;
            out->push_back(line);
            // The line is stored before the follow-up runs, so if that plays another clip,
            // anything it triggers is listed after this message.
            if (then) then();
        });
    }
};

// Curves and tracks start out empty; a test adds them before it hands the clip to Controller,
// which takes clips by value.
AnimationClip MakeClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.events = std::move(events);
    return clip;
}

// Keys written as {time, value} leave the mode at its default, which is linear: the swap test
// expects 25 a quarter of the way from 0 to 100, where the smooth curve would give 15.625.
TransformCurve Curve(std::string path, CurveProperty property, std::vector<Keyframe> keys) {
    TransformCurve c;
    c.path = std::move(path);
    c.property = property;
    c.curve.keys = std::move(keys);
    return c;
}

// fighter (Animator, Recorder)
//   body
//     arm_r
//   hit_fist      an attack box, off at rest
struct AnimatorTest : ::testing::Test {
    // Members are built in order of declaration and destroyed in reverse, so the engine exists
    // before the first GameObject::Create and goes last. The raw pointers do not own the objects
    // they point at.
    Engine engine;
    GameObject* fighter = GameObject::Create("fighter");
    Transform* body = &GameObject::Create("body", &fighter->transform())->transform();
    Transform* arm = &GameObject::Create("arm_r", body)->transform();
    GameObject* box = GameObject::Create("hit_fist", &fighter->transform());
    Animator* animator = fighter->AddComponent<Animator>();
    Recorder* recorder = fighter->AddComponent<Recorder>();
    std::vector<std::string> calls;

    void SetUp() override {
        recorder->out = &calls;
        box->SetActive(false);
    }
    // Order matters: the first clip in the list becomes the default, the one that starts when the
    // set gives no clip to carry on with.
    std::shared_ptr<AnimatorController> Controller(std::vector<AnimationClip> clips) {
        auto c = std::make_shared<AnimatorController>();
        c->name = "test";
        for (auto& clip : clips)
            c->AddClip(std::move(clip));
        return c;
    }
};

} // namespace

TEST_F(AnimatorTest, LoopEventsFireOncePerPassIncludingTimeZero) {
    recorder->Listen("A");
    recorder->Listen("B");
    animator->SetRuntimeAnimatorController(
        Controller({MakeClip("idle", 0.5f, true, {{0.0f, "A", {}}, {0.25f, "B", {}}})}));
    EXPECT_TRUE(calls.empty()) << "an event at the start fires on the first advance, not inside Play";
    // At 60 steps a second the 0.5 s clip lasts 30 frames. B is due at 0.25 s, so on frames 15 and
    // 45. A is due at 0: it fires on the first step, then at the wraps on frames 30 and 60.
    engine.StepFrames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"A@1", "B@15", "A@30", "B@45", "A@60"}));
    EXPECT_NEAR(animator->normalizedTime(), 2.0f, 1e-4f) << "a looping clip counts its cycles";
}

TEST_F(AnimatorTest, SeveralEventsAndAWrapInOneStepFireInTimeOrder) {
    recorder->Listen("a");
    recorder->Listen("b");
    recorder->Listen("c");
    recorder->Listen("d");
    // The events are listed as d, a, c, b but fire by time, so their position in the list does not
    // decide the order.
    animator->SetRuntimeAnimatorController(Controller({MakeClip(
        "spin", 1.0f, true, {{0.97f, "d", {}}, {0.1f, "a", {}}, {0.9f, "c", {}}, {0.2f, "b", {}}})}));
    // Advancing the animator directly allows steps of any size, longer than the clip included,
    // without running engine frames. Clearing the list first leaves just this step's events.
    auto step = [&](float seconds) {
        calls.clear();
        animator->Advance(seconds);
        return calls;
    };
    using V = std::vector<std::string>;
    // The total time runs 0.05, 0.25, 1.0, 1.95, 2.25, 4.25. The step from 1.95 to 2.25 finishes
    // one pass with d at 0.97 and then meets a and b of the next. The last step starts at 0.25
    // into a pass, so c and d come first, then a full pass, then a and b.
    EXPECT_EQ(step(0.05f), V{});
    EXPECT_EQ(step(0.2f), (V{"a@0", "b@0"}));
    EXPECT_EQ(step(0.75f), (V{"c@0", "d@0"})) << "landing exactly on the end wraps to 0";
    EXPECT_EQ(step(0.95f), (V{"a@0", "b@0", "c@0"}));
    EXPECT_EQ(step(0.3f), (V{"d@0", "a@0", "b@0"})) << "both sides of the wrap, old pass first";
    EXPECT_EQ(step(2.0f), (V{"c@0", "d@0", "a@0", "b@0", "c@0", "d@0", "a@0", "b@0"})) << "two whole passes";
    EXPECT_NEAR(animator->normalizedTime(), 4.25f, 1e-4f);
}

TEST_F(AnimatorTest, ClampClipFiresEventAtItsEndOnceAndStaysFinished) {
    recorder->Listen("End");
    animator->SetRuntimeAnimatorController(Controller({MakeClip("punch", 0.5f, false, {{0.5f, "End", {}}})}));
    // After 29 frames the clip is at about 0.483 s of 0.5. Frame 30 reaches the end and fires the
    // event; the 30 frames after it must add nothing, although the time stays at the event's own.
    engine.StepFrames(29);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(animator->IsFinished());
    engine.StepFrames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"End@30"}));
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);

    animator->Play("punch");
    EXPECT_FALSE(animator->IsFinished()) << "playing the current clip again restarts it";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    // The restart makes the end event due again, 30 frames later, which brings the count to two.
    engine.StepFrames(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorTest, SpeedZeroFreezesEventsAndPose) {
    recorder->Listen("Start");
    AnimationClip clip = MakeClip("walk", 1.0f, true, {{0.0f, "Start", {}}});
    clip.curves.push_back(Curve("body", CurveProperty::X, {{0.0f, 0.0f}, {1.0f, 6.0f}}));
    animator->SetRuntimeAnimatorController(Controller({clip}));
    // Speed is set to 0 before any step, so the event at time 0 is still pending and has to wait
    // rather than be lost.
    animator->speed = 0.0f;
    engine.StepFrames(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(body->localPosition.x, 0.0f);
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    body->localPosition.x = 3.0f; // a frozen animator does not fight other code over the pose
    engine.Step();
    EXPECT_EQ(body->localPosition.x, 3.0f);

    animator->speed = 2.0f;
    engine.StepFrames(15);
    // Ten frozen frames and one more make 11, so the first moving frame is 12, and that is where
    // the pending event fires.
    EXPECT_EQ(calls, (std::vector<std::string>{"Start@12"}));
    EXPECT_NEAR(body->localPosition.x, 3.0f, 1e-4f) << "15 frames at double speed = half the clip";
}

TEST_F(AnimatorTest, AttackBoxIsOnForItsFramesAndOffWhenInterrupted) {
    AnimationClip punch = MakeClip("punch", 0.5f, false);
    ActiveTrack track;
    track.path = "hit_fist";
    // A key holds until the next one comes due: 0.2 s is frame 12 and switches the box on, 0.3 s
    // is frame 18 and has already switched it off.
    track.keys = {{0.0f, false}, {0.2f, true}, {0.3f, false}}; // frames 12..17 at 60 fps
    punch.activeTracks.push_back(track);
    AnimationClip idle = MakeClip("idle", 1.0f, true);
    // Idle has no track for the box, so when the box goes off on Play("idle"), that comes from
    // leaving punch and not from anything in idle.
    idle.curves.push_back(Curve("body", CurveProperty::Y, {{0.0f, 0.0f}}));
    animator->SetRuntimeAnimatorController(Controller({idle, punch}));

    animator->Play("punch");
    std::vector<int> onFrames;
    for (int f = 1; f <= 30; ++f) {
        engine.Step();
        if (box->activeSelf()) onFrames.push_back(f);
    }
    EXPECT_EQ(onFrames, (std::vector<int>{12, 13, 14, 15, 16, 17}));

    // The second argument of Play is a fraction of the clip: 0.5 of 0.5 s is 0.25 s, between the
    // on key at 0.2 and the off key at 0.3.
    animator->Play("punch", 0.5f);
    EXPECT_TRUE(box->activeSelf()) << "a clip started past a key applies the key in force at once";
    animator->Play("idle");
    EXPECT_FALSE(box->activeSelf()) << "leaving the clip returns the box to its first key";

    // With the box destroyed, two paths still refer to it: advancing punch, and leaving punch,
    // which returns boxes to their first key. No expectation follows; getting through the steps is
    // the check.
    animator->Play("punch", 0.5f);
    Object::Destroy(box); // a destroyed child is skipped, never touched
    engine.StepFrames(2);
    animator->Play("idle");
    engine.StepFrames(2);
}

TEST_F(AnimatorTest, ControllerSwapKeepsTheClipOfTheSameName) {
    AnimationClip idleA = MakeClip("idle", 1.0f, true);
    idleA.curves.push_back(Curve("body/arm_r", CurveProperty::ROTATION, {{0.0f, 0.0f}, {1.0f, 100.0f}}));
    // Copying idle and turning its rotation negative makes the sign of the arm's angle show which
    // set posed it.
    AnimationClip idleB = idleA;
    idleB.curves[0].curve.keys = {{0.0f, 0.0f}, {1.0f, -100.0f}};
    AnimationClip punch = MakeClip("punch", 0.5f, false);
    AnimationClip guard = MakeClip("guard", 0.5f, false);
    // Guard is first in both sets, which makes it the default clip in each.
    auto setA = Controller({guard, idleA, punch});
    auto setB = Controller({guard, idleB});

    animator->SetRuntimeAnimatorController(setA);
    EXPECT_EQ(animator->GetCurrentClip()->name, "guard") << "a new set starts its default clip";
    animator->Play("idle");
    engine.StepFrames(15);
    EXPECT_NEAR(arm->localRotation, 25.0f, 1e-3f);
    // No step runs between the swap and the checks, so the swap itself has to pose the arm. The 15
    // frames before it are 0.25 s, a quarter of the clip: 25 degrees in the first set, -25 in the
    // second.
    animator->SetRuntimeAnimatorController(setB);
    EXPECT_EQ(animator->GetCurrentClipHash(), Animator::StringToHash("idle"));
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4f) << "keeps its place in the clip";
    EXPECT_NEAR(arm->localRotation, -25.0f, 1e-3f) << "posed by the new set's clip at once";

    animator->SetRuntimeAnimatorController(setA);
    animator->Play("punch");
    animator->SetRuntimeAnimatorController(setB);
    EXPECT_EQ(animator->GetCurrentClip()->name, "guard") << "the new set has no punch: default clip";
    EXPECT_TRUE(animator->HasState(Animator::StringToHash("guard")));
    EXPECT_FALSE(animator->HasState(Animator::StringToHash("punch")));
}

TEST_F(AnimatorTest, PlayInsideAnEventHandlerDropsTheOldClipsRemainingEvents) {
    // Play is called here while the animator is still working through the events of its current
    // step.
    recorder->Listen("Switch", [this] { animator->Play("recover"); });
    recorder->Listen("Late");
    recorder->Listen("Recover");
    // Switch and the first Late share the time 0.1, and Switch is listed first. One advance of 0.3
    // s covers all three events, so both Late events are due in the very step that changes the
    // clip, and both must be dropped.
    animator->SetRuntimeAnimatorController(Controller(
        {MakeClip("punch", 0.5f, false, {{0.1f, "Switch", {}}, {0.1f, "Late", {}}, {0.11f, "Late", {}}}),
         MakeClip("recover", 0.5f, false, {{0.0f, "Recover", {}}})}));
    animator->Advance(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Switch@0"}));
    EXPECT_EQ(animator->GetCurrentClip()->name, "recover");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f)
        << "the rest of the step is not carried into the new clip";
    // The new clip's event at time 0 is not fired by Play inside the handler; it waits for this
    // next advance.
    animator->Advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Switch@0", "Recover@0"}));
}

TEST_F(AnimatorTest, UnknownClipAndUnhandledEventWarnOnce) {
    // The recorder listens for nothing in this test, so no component takes the event.
    animator->SetRuntimeAnimatorController(
        Controller({MakeClip("idle", 0.25f, true, {{0.1f, "Nobody", {}}})}));
    LogCapture log;
    animator->Play("missing");
    animator->Play("missing");
    EXPECT_EQ(animator->GetCurrentClip()->name, "idle");
    // The clip lasts 15 frames, so 60 frames fire the event four times. Two log lines in all means
    // one for the missing clip, asked for twice, and one for the event.
    engine.StepFrames(60);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("has no clip with hash " + std::to_string(Animator::StringToHash("missing"))));
    EXPECT_TRUE(log.Contains("no component handles event 'Nobody' of clip 'idle'"));
}

TEST_F(AnimatorTest, SystemAdvancesEnabledAnimatorsOnActiveObjectsInCreationOrder) {
    auto makeActor = [&](const char* name) {
        auto* go = GameObject::Create(name);
        auto* a = go->AddComponent<Animator>();
        auto* r = go->AddComponent<Recorder>();
        r->out = &calls;
        r->Listen(name);
        // Each event is named after its own actor, so the shared list shows the order in which the
        // animators were advanced.
        a->SetRuntimeAnimatorController(Controller({MakeClip("tick", 1.0f, true, {{0.0f, name, {}}})}));
        return a;
    };
    Animator* first = makeActor("first");
    Animator* second = makeActor("second");
    Animator* third = makeActor("third");
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "second@1", "third@1"}));
    first->SetEnabled(false);
    second->gameObject().SetActive(false);
    // With the first step, the third actor has advanced 6 frames, while the other two remain at
    // the single frame they had before being switched off.
    engine.StepFrames(5);
    EXPECT_NEAR(first->normalizedTime(), 1.0f / 60.0f, 1e-5f) << "a disabled animator stands still";
    EXPECT_NEAR(second->normalizedTime(), 1.0f / 60.0f, 1e-5f) << "so does one on an inactive object";
    EXPECT_NEAR(third->normalizedTime(), 6.0f / 60.0f, 1e-5f);
    Object::Destroy(&third->gameObject());
    engine.StepFrames(2);
    // The fixture's own animator counts too, even without a controller, and so do the disabled and
    // the inactive one: 4 less the destroyed one is 3.
    EXPECT_EQ(engine.Service<AnimationSystem>().animatorCount(), 3) << "the destroyed animator drops out";
}

TEST_F(AnimatorTest, SampleAndSpriteTracks) {
    AnimationClip clip = MakeClip("taunt", 1.0f, false, {{0.0f, "Never", {}}});
    clip.curves.push_back(Curve("body/arm_r", CurveProperty::SCALE_Y, {{0.0f, 1.0f}, {1.0f, 2.0f}}));
    clip.curves.push_back(Curve("", CurveProperty::ROTATION, {{0.0f, 0.0f}, {1.0f, 90.0f}}));
    SpriteTrack sprites;
    sprites.path = "body/arm_r";
    sprites.keys = {{0.0f, "hand_open"}, {0.5f, "hand_fist"}};
    clip.spriteTracks.push_back(sprites);
    ActiveTrack boxTrack;
    boxTrack.path = "hit_fist";
    boxTrack.keys = {{0.0f, false}, {0.4f, true}};
    clip.activeTracks.push_back(boxTrack);
    auto set = Controller({clip});

    recorder->Listen("Never");
    std::vector<std::string> delivered;
    // The sink is static, shared by animators, and this one refers to a local list, so it has to
    // be removed before the test ends.
    Animator::SetSpriteSink(
        [&](Transform& t, const std::string& s) { delivered.push_back(t.gameObject().name + "=" + s); });
    // Halfway through, scale 1 to 2 gives 1.5 and rotation 0 to 90 gives 45. The box's key at 0.4
    // is in force, and the sprite key at exactly 0.5 already counts.
    animator->Sample(*set->FindClip("taunt"), 0.5f);
    EXPECT_NEAR(arm->localScale.y, 1.5f, 1e-5f);
    EXPECT_NEAR(fighter->transform().localRotation, 45.0f, 1e-4f) << "an empty path is the animator's object";
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(delivered, (std::vector<std::string>{"arm_r=hand_fist"}));
    EXPECT_TRUE(calls.empty()) << "sampling fires no events";
    EXPECT_EQ(animator->GetCurrentClip(), nullptr) << "sampling does not start a clip";

    delivered.clear();
    animator->SetRuntimeAnimatorController(set);
    // The second sprite key comes due at 0.5 s, on frame 30, so 40 frames pass both keys and leave
    // ten frames in which nothing more may be delivered.
    engine.StepFrames(40);
    EXPECT_EQ(delivered, (std::vector<std::string>{"arm_r=hand_open", "arm_r=hand_fist"}))
        << "a sprite is delivered when its key comes into force, not every frame";

    // Removing the sink lets go of the local list and also switches sprites to the message path
    // checked next.
    Animator::SetSpriteSink(nullptr);
    // This recorder sits on the arm's object, not on the fighter, because the message goes to the
    // object the track names.
    auto* armRecorder = arm->gameObject().AddComponent<Recorder>();
    armRecorder->out = &calls;
    armRecorder->Listen("SetSprite");
    animator->Play("taunt");
    // The real playback has already recorded the "Never" event in this list, so only the last line
    // is compared. No step follows Play, so the frame is still 40 and the first sprite key was
    // applied at once.
    EXPECT_EQ(calls.back(), "SetSprite@40:hand_open") << "without a sink the child gets a SetSprite message";
}
