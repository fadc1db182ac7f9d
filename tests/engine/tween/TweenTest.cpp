/*
 * Runs tweens on a real Engine and checks values, callbacks and handle state against exact frame
 * numbers. A step advances time by 1/60 s, so a duration of 0.5 takes 30 frames and the expected
 * numbers follow from counting steps. The fixture's Setter records the applied value and the
 * number of calls, while Note writes a label with the current frame into log, so that order and
 * timing are checked in one comparison. Values change when the engine steps, or at once when a
 * handle call such as Rewind or Complete makes the tween jump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {
struct TweenTest : ::testing::Test {
    // Declared first, so it is built before go is created and torn down after the other members.
    Engine engine;
    GameObject* go = GameObject::Create("target");
    // Lies outside the ranges tweened through Setter, so a value that was never applied stands
    // out.
    float value = -1.0f;
    int sets = 0;
    std::vector<std::string> log;

    // The lambda holds this, so it must not outlive the fixture; tweens that each take a Setter
    // share value and sets.
    std::function<void(float)> Setter() {
        return [this](float v) {
            value = v;
            ++sets;
        };
    }
    std::function<void()> Note(std::string what) {
        // The label is copied now but frameCount is read when the callback runs, so the entry
        // carries the frame of the callback.
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount)); };
    }
};

// Destroys its object from Update, i.e. before the tween phase of the same frame.
struct SelfDestroyAt : Component {
    // Compared for equality, so it must name a frame still to come; one already passed is never
    // matched.
    int64_t frame = 0;
    void Update() override {
        if (Time::frameCount == frame) Object::Destroy(&gameObject());
    }
};
} // namespace

TEST_F(TweenTest, FloatRunsLinearlyAndCompletesOnceAtItsFrame) {
    TweenHandle h =
        Tween::Float(go, 0.0f, 10.0f, 0.5f, Setter()).OnStart(Note("start")).OnComplete(Note("complete"));
    engine.StepFrames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-4f);
    // 40 frames in all, ten past the end: a setter call after completion would push sets above 30.
    engine.StepFrames(25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(sets, 30) << "one setter call per frame, none after the end";
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "complete@30"}));
    EXPECT_FALSE(h.IsActive()) << "auto-killed on completion";
    EXPECT_EQ(engine.Service<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, TransformTweensReadTheirStartWhenTheyStart) {
    auto* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0};
    go->transform().SetParent(&parent->transform(), false);
    Transform& t = go->transform();
    t.localPosition = {1, 1};
    t.localRotation = 30;
    Tween::Move(t, {3, 5}, 0.5f);
    Tween::Scale(t, {2, 3, 1}, 0.5f).SetEase(Ease::IN_QUAD);
    Tween::Rotate(t, 90, 0.5f).SetDelay(0.3f); // starts at frame 18
    auto* other = GameObject::Create("other", &parent->transform());
    Tween::MoveWorld(other->transform(), {0, 4}, 0.5f);
    // Half way for the 0.5 s tweens: x goes from 1 to 3 and stands at 2, y from 1 to 5 and stands
    // at 3. The scale's x is 1 + 0.25 * (2 - 1) = 1.25.
    engine.StepFrames(15);
    EXPECT_NEAR(t.localPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition.y, 3.0f, 1e-4f);
    EXPECT_NEAR(t.localScale.x, 1.25f, 1e-4f) << "IN_QUAD: a quarter of the way at half time";
    EXPECT_FLOAT_EQ(t.localRotation, 30.0f) << "still in its delay";
    // The parent stands at x 10, so the world x starts at 10 and is at 5 half way to 0.
    EXPECT_NEAR(other->transform().position().x, 5.0f, 1e-4f);
    t.localRotation = 0; // changed before the delayed tween starts: that is where it starts from
    engine.StepFrames(15);
    EXPECT_EQ(t.localPosition, Vector3(3, 5));
    EXPECT_EQ(t.localScale, Vector3(2, 3, 1));
    // Had the start been read at creation, this would be 30 + 0.4 * 60 = 54.
    EXPECT_NEAR(t.localRotation, 36.0f, 1e-3f) << "12 of 30 frames from 0";
    EXPECT_NEAR(other->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(other->transform().position().y, 4.0f, 1e-4f);
    // Reaches frame 48: 18 frames of delay plus 30 of rotation.
    engine.StepFrames(18);
    EXPECT_FLOAT_EQ(t.localRotation, 90.0f);
}

TEST_F(TweenTest, ColorAndGetterFloatTweens) {
    Color c = Color::Clear();
    float volume = 1.0f;
    // The start colour comes from the getter. The lambdas refer to locals, which is fine because
    // the stepping ends before the test body does.
    Tween::Tint(
        go, [&] { return c; }, [&](Color v) { c = v; }, Color::White(), 0.5f);
    Tween::Float(
        go, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f);
    // Frame 15 is half of the 0.5 s tint but a quarter of the 1 s volume tween, hence 0.5 and 0.75
    // below.
    engine.StepFrames(15);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(volume, 0.75f, 1e-4f);
    engine.StepFrames(45);
    EXPECT_EQ(c, Color::White());
    EXPECT_FLOAT_EQ(volume, 0.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndShiftsCompletion) {
    Tween::Float(go, 0.0f, 1.0f, 0.5f, Setter())
        .SetDelay(0.25f)
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    // One frame short of the delay: 0.25 s is 15 frames, so the start falls on 15 and the end on
    // 15 + 30 = 45.
    engine.StepFrames(14);
    EXPECT_EQ(sets, 0) << "nothing applied during the delay";
    engine.StepFrames(50);
    EXPECT_EQ(log, (std::vector<std::string>{"start@15", "done@45"}));
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = 0, yoyo = 0;
    TweenHandle r =
        Tween::Value(0, 1, 0.5f, [&](float v) { restart = v; }).SetLoops(3).OnComplete(Note("restart"));
    Tween::Value(0, 1, 0.5f, [&](float v) { yoyo = v; })
        .SetLoops(2, LoopType::YOYO)
        .SetEase(Ease::IN_QUAD)
        .OnComplete(Note("yoyo"));
    TweenHandle forever = Tween::Value(0, 1, 0.5f, [](float) {}).SetLoops(-1, LoopType::YOYO);
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(yoyo, 1.0f);
    engine.StepFrames(15);
    EXPECT_NEAR(restart, 0.5f, 1e-3f) << "second loop, half way";
    // Frame 45 is half way through the return leg. The curve is applied to the mirrored progress,
    // giving 0.5 * 0.5 = 0.25; easing the leg first and flipping the result would give 0.75.
    EXPECT_NEAR(yoyo, 0.25f, 1e-3f) << "coming back, eased";
    // Elapsed adds up over the loops: 45 frames are 0.75 s although one loop lasts 0.5 s.
    EXPECT_NEAR(r.Elapsed(), 0.75f, 1e-3f);
    engine.StepFrames(15);
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    engine.StepFrames(60);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"yoyo@60", "restart@90"}));
    // After 120 frames this tween has run four legs; a loop count of -1 has no end.
    EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, KeptAliveTweenPlaysBackwardsFromWhereItIsAndForwardAgain) {
    TweenHandle h = Tween::Float(go, 0.0f, 1.0f, 0.5f, Setter()).SetAutoKill(false).OnComplete(Note("shown"));
    engine.StepFrames(30);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying()) << "paused at its end";
    engine.StepFrames(5);
    EXPECT_EQ(sets, 30);

    h.PlayBackwards();
    engine.StepFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    h.PlayForward(); // turn round half way
    engine.StepFrames(5);
    // Turning round continues from the current place, so 5 frames add 5/30 to the 0.5 already
    // there.
    EXPECT_NEAR(value, 0.5f + 5.0f / 30.0f, 1e-3f);
    h.PlayBackwards();
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(h.IsPlaying()) << "stops at the start";
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.0f);

    h.PlayForward();
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The steps add up to 30 + 5 + 15 + 5 + 20 + 30 = 105. Arriving at the start backwards fires
    // no OnComplete, hence two entries.
    EXPECT_EQ(log, (std::vector<std::string>{"shown@30", "shown@105"}));
}

TEST_F(TweenTest, RewindJumpsToStartPausedAndReArmsTheDelay) {
    TweenHandle h = Tween::Float(go, 2.0f, 4.0f, 0.5f, Setter()).SetDelay(0.1f).OnStart(Note("start"));
    // 6 frames of delay and 15 of the 30 tween frames: 2 + 0.5 * 2 = 3.
    engine.StepFrames(21);
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    h.Rewind();
    // No step lies between, so Rewind itself applies the start value.
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(h.IsPlaying());
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(value, 2.0f);
    h.Play();
    engine.StepFrames(6);
    EXPECT_FLOAT_EQ(value, 2.0f) << "the delay runs again";
    engine.StepFrames(15);
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    // A second firing would have been logged at 21 + 10 + 6 = 37.
    EXPECT_EQ(log, (std::vector<std::string>{"start@6"})) << "OnStart fires once per tween";
}

TEST_F(TweenTest, CompleteAndKill) {
    int completions = 0;
    auto count = [&] { ++completions; };
    TweenHandle a = Tween::Float(go, 0.0f, 1.0f, 1.0f, Setter()).OnComplete(count);
    engine.StepFrames(10);
    // Takes effect inside the call: the end value is applied, the callback fires and, with
    // auto-kill on, the handle goes dead.
    a.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    a.Complete();
    a.Kill(true);
    EXPECT_EQ(completions, 1) << "a dead handle does nothing";

    float b = 0;
    TweenHandle killed = Tween::Value(0, 1, 1.0f, [&](float v) { b = v; }).OnComplete(count);
    engine.StepFrames(30);
    // Without the true argument the value stays where it is and OnComplete does not fire.
    killed.Kill();
    engine.StepFrames(60);
    EXPECT_NEAR(b, 0.5f, 1e-3f) << "killed where it was";
    EXPECT_EQ(completions, 1);

    TweenHandle kc = Tween::Move(go->transform(), {4, 4}, 1.0f).OnComplete(count);
    kc.Kill(true); // before its first frame: still reads its start and lands at the end
    EXPECT_EQ(go->transform().localPosition, Vector3(4, 4));
    EXPECT_EQ(completions, 2);

    float y = 0;
    TweenHandle kept = Tween::Value(0, 1, 0.5f, [&](float v) { y = v; })
                           .SetLoops(2, LoopType::YOYO)
                           .SetAutoKill(false)
                           .OnComplete(count);
    kept.Complete();
    EXPECT_FLOAT_EQ(y, 0.0f) << "an even yoyo ends back at its start";
    // The tween is still alive but already at its end, so this call fires no second completion:
    // the count goes from 2 to 3, not 4.
    kept.Complete();
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, KillByTagAndByTarget) {
    int a = 0, b = 0, c = 0;
    Tween::Value(0, 1, 1, [&](float) { ++a; }).SetTag("ui");
    Tween::Value(0, 1, 1, [&](float) { ++b; }).SetTag("ui");
    Tween::Float(go, 0, 1, 1, [&](float) { ++c; });
    engine.Step();
    EXPECT_EQ(Tween::KillByTag("ui"), 2);
    EXPECT_EQ(Tween::KillByTag("ui"), 0);
    engine.Step();
    EXPECT_EQ(Tween::KillTweensOf(go), 1);
    engine.Step();
    // Of the three steps, a and b took part in the first and c in the first two.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    TweenHandle h = Tween::Float(go, 0.0f, 1.0f, 0.5f, Setter()).OnComplete(Note("done")).OnUpdate([] {});
    auto* mover = GameObject::Create("mover");
    TweenHandle m = Tween::Move(mover->transform(), {5, 5}, 0.5f).OnComplete(Note("moved"));
    engine.StepFrames(10);
    Object::Destroy(go);
    Object::Destroy(mover);
    engine.StepFrames(40); // a setter call on the deleted transform would be a use after free
    EXPECT_EQ(sets, 10) << "destroy requested in frame 10 (after tweens): gone from frame 11";
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(m.IsActive());

    auto* doomed = GameObject::Create("doomed");
    // frameCount is 50 here, so the object goes in frame 53 and the setter runs in 51 and 52.
    doomed->AddComponent<SelfDestroyAt>()->frame = Time::frameCount + 3;
    int doomedSets = 0;
    Tween::Float(doomed, 0, 1, 1, [&](float) { ++doomedSets; });
    engine.StepFrames(5);
    EXPECT_EQ(doomedSets, 2) << "destroyed in Update of the third frame: no setter call that frame";
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheAdvance) {
    float b = 0;
    // The callbacks capture these handles by reference before they are assigned. That works
    // because no callback runs until the engine steps, by which time tb and self are filled in.
    TweenHandle tb;
    TweenHandle self;
    int selfUpdates = 0;
    // a: kills b (later in the walk) on its 5th update and spawns a follow-up on completion.
    int aUpdates = 0;
    TweenHandle follow;
    Tween::Value(0, 1, 0.5f, [](float) {})
        .OnUpdate([&] {
            if (++aUpdates == 5) tb.Kill();
        })
        .OnComplete([&] { follow = Tween::Value(0, 1, 0.5f, [](float) {}).OnStart(Note("follow-start")); });
    // Created after a and so advanced after it within a frame: when a reaches its 5th update, this
    // one has had 4 of its 30 frames.
    tb = Tween::Value(0, 1, 0.5f, [&](float v) { b = v; });
    // self: kills itself from its own update, then creates a tween in the same callback.
    self = Tween::Value(0, 1, 0.5f, [](float) {}).OnUpdate([&] {
        if (++selfUpdates == 3) {
            self.Kill(true); // completes, then dies; the callback keeps running safely
            Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete(Note("made-inside"));
        }
    });
    self.OnComplete(Note("self-complete"));
    engine.StepFrames(40);
    EXPECT_NEAR(b, 4.0f / 30.0f, 1e-3f) << "b was killed before its 5th advance";
    EXPECT_EQ(selfUpdates, 3);
    // A tween created during the advance first moves in the next frame. The one made in frame 3
    // lasts 6 frames, 4 to 9, and the follow-up made in frame 30 starts in 31.
    EXPECT_EQ(log, (std::vector<std::string>{"self-complete@3", "made-inside@9", "follow-start@31"}));
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(follow.IsActive()) << "created at frame 30, runs until 60";
}

TEST_F(TweenTest, SlotsAreReusedAndOldHandlesStayDead) {
    TweenHandle first = Tween::Value(0, 1, 0.1f, [](float) {});
    first.Kill();
    TweenHandle second = Tween::Value(0, 1, 0.1f, [](float) {});
    // Both handles carry the same index, yet the first stays dead, so an index alone does not
    // identify a tween.
    EXPECT_EQ(second.index(), first.index());
    EXPECT_FALSE(first.IsActive());
    first.Complete(); // must not touch the slot's new tween
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(TweenHandle{}.IsActive());
}
