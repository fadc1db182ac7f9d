/*
 * Exercises coroutines and delayed calls owned by a component: when they resume, and what stops
 * them. Every step advances frameCount by one and game time by 1/60 s, so the tests can name the
 * exact frame of each resumption. Routines write to a log or counters passed in by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Host : Component {};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Must stay declared after engine: members are initialised in order, so the Engine exists when
    // the object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};
} // namespace

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenCountsFramesAndSeconds) {
    // The log is a parameter, not a capture, because the coroutine outlives this temporary
    // closure; parameters are kept in the coroutine's own frame.
    host->StartCoroutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("start@" + std::to_string(Time::frameCount));
        co_await WaitFrames(2);
        log.push_back("frames@" + std::to_string(Time::frameCount));
        co_await WaitSeconds(0.5f);
        log.push_back("seconds@" + std::to_string(Time::frameCount));
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    engine.StepFrames(40);
    // Two frames lead to frame 2, and 0.5 s is 30 more, hence 32.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "frames@2", "seconds@32"}));
}

TEST_F(RoutineTest, WaitUntilAndAwaitingAnotherRoutine) {
    bool flag = false;
    auto child = [](std::vector<std::string>& log) -> Routine {
        co_await WaitFrames(3);
        log.push_back("child done@" + std::to_string(Time::frameCount));
    };
    host->StartCoroutine([](std::vector<std::string>& log, bool& flag, auto child) -> Routine {
        co_await WaitUntil([&] { return flag; });
        log.push_back("flag@" + std::to_string(Time::frameCount));
        co_await child(log);
        log.push_back("parent resumed@" + std::to_string(Time::frameCount));
    }(log, flag, child));
    engine.StepFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.StepFrames(10);
    // Five frames passed with the flag unset, so frame 6 is the first to see it. The child's
    // three-frame wait ends at 9, and the parent resumes in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"flag@6", "child done@9", "parent resumed@9"}));
}

TEST_F(RoutineTest, StopByNameByHandleAndWithObject) {
    auto counter = [](int& n) -> Routine {
        for (;;) {
            // Counts before waiting, so starting the routine already gives 1 and three frames make
            // 4.
            ++n;
            co_await WaitFrames(1);
        }
    };
    int byName = 0, byHandle = 0, byObject = 0, survivor = 0;
    host->StartCoroutine(counter(byName), "count");
    RoutineHandle h = host->StartCoroutine(counter(byHandle));
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(counter(byObject));
    host->StartCoroutine(counter(survivor));
    engine.StepFrames(3);
    host->StopCoroutine("count");
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    // Deactivating the object ends its routines for good instead of pausing them.
    other->gameObject().SetActive(false);
    engine.StepFrames(3);
    EXPECT_EQ(byName, 4);
    EXPECT_EQ(byHandle, 4);
    EXPECT_EQ(byObject, 4);
    // One at the start plus six frames: stopping its siblings left this routine alone.
    EXPECT_EQ(survivor, 7);
    other->gameObject().SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(byObject, 4) << "a stopped routine does not come back with its object";
    Object::Destroy(&host->gameObject());
    engine.Step();
    EXPECT_EQ(engine.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndWaitForAnother) {
    int steps = 0;
    RoutineHandle self;
    // The handle goes in by reference because it is assigned only after StartCoroutine returns, by
    // which time the body has already run to its first wait.
    self = host->StartCoroutine([](int& steps, RoutineHandle& self, Host* host) -> Routine {
        ++steps;
        co_await WaitFrames(1);
        host->StopCoroutine(self);
        ++steps; // runs to the next wait, then is gone
        co_await WaitFrames(1);
        ++steps;
    }(steps, self, host));
    bool waited = false;
    host->StartCoroutine([](RoutineHandle h, bool& waited) -> Routine {
        // Waiting on a routine also ends when that routine is stopped, not just when it finishes.
        co_await WaitRoutine(h);
        waited = true;
    }(self, waited));
    engine.StepFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(waited);
}

TEST_F(RoutineTest, InvokeByNameDelayAndCancel) {
    int calls = 0;
    host->RegisterMessage("Ping", [&](const MessageArg&) { ++calls; });
    host->Invoke("Ping", 0.1f);
    // Adds 100 rather than 1, so a call that slipped past the cancel would be obvious in the
    // total.
    host->Invoke("Later", 1.0f, [&] { calls += 100; });
    EXPECT_TRUE(host->IsInvoking("Ping"));
    // 0.1 s is six frames: nothing after five, one call after the sixth.
    engine.StepFrames(5);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(1);
    EXPECT_EQ(calls, 1);
    host->CancelInvoke("Later");
    // Runs 2 s, well past the 1 s at which "Later" would have fired.
    engine.StepFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking());
}
