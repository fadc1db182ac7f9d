/*
 * Pins down when component hooks run and what handles, lookups and scene loads show around them.
 * Recorder components append strings such as "A.Awake" to one shared list, and the tests compare
 * that list with an exact sequence, so a missing, extra or reordered call fails. Some effects
 * happen inside the call that causes them, such as Awake on an active object, while Start and
 * destruction wait for engine.Step(), which runs one frame. Tests clear the list between stages,
 * so an expected sequence covers just the calls since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// File-wide rather than a fixture member, because the hooks and captureless lambdas that write to
// it have no access to the fixture.
std::vector<std::string> g_calls;

// Reads id afresh on every hook call, so changing id after AddComponent changes the text of later
// entries. The batch test relies on this to tell whether Awake ran before or after the field was
// set.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    // The list outlives each test, so whatever an earlier test recorded has to be dropped here.
    void SetUp() override { g_calls.clear(); }
};
} // namespace

TEST_F(LifecycleTest, HooksRunInDocumentedOrder) {
    auto* go = GameObject::Create("a");
    // AddComponent on an active object runs Awake and OnEnable before it returns; no frame is
    // needed.
    go->AddComponent<Recorder>("A");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
    g_calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction is deferred to the end of the frame";
    engine.Step();
    // An object marked for destruction still gets its Update and LateUpdate in that frame.
    // OnDisable and OnDestroy follow after LateUpdate, in that order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndPhasesInFrameOrder) {
    GameObject::Create("b")->AddComponent<Recorder>("B");
    GameObject::Create("c")->AddComponent<Recorder>("C");
    engine.AddPhaseHook(FramePhase::INPUT, [] { g_calls.push_back("input"); });
    engine.AddPhaseHook(FramePhase::TWEENS, [] { g_calls.push_back("tweens"); });
    engine.AddPhaseHook(FramePhase::ANIMATION, [] { g_calls.push_back("animation"); });
    // A bare Component records nothing itself; it is here to own the routine and the repeating
    // call.
    auto* host = GameObject::Create("host")->AddComponent<Component>();
    // The lambda captures nothing on purpose: the closure is a temporary that dies with this
    // statement, while the coroutine goes on running in later frames.
    host->StartCoroutine([]() -> Routine {
        for (;;) {
            co_await WaitFrames(1);
            g_calls.push_back("routine");
        }
    }());
    // With deltaTime as the interval the call comes due once per frame, so it shows up exactly
    // once in the measured step.
    host->InvokeRepeating("tick", 0, Time::deltaTime, [] { g_calls.push_back("invoke"); });
    // A warm-up frame takes the Start calls out of the way, so the list compared below holds one
    // steady frame.
    engine.Step();
    g_calls.clear();
    engine.Step();
    // Routines and invokes run between the last Update and the tween phase, and LateUpdate comes
    // after animation. Code in LateUpdate can therefore count on seeing that frame's tweened and
    // animated values.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "B.Update", "C.Update", "routine", "invoke",
                                                 "tweens", "animation", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>("A");
    engine.Step();
    EXPECT_TRUE(g_calls.empty());
    // The postponed Awake runs inside SetActive(true), followed by OnEnable, without waiting for a
    // step.
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(g_calls.back(), "A.OnDisable");
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("C");
    // Drops the child's Awake and OnEnable, so the deactivation below is judged alone.
    g_calls.clear();
    parent->SetActive(false);
    // activeInHierarchy takes the ancestors into account, while activeSelf is the object's own
    // flag and stays true. That flag is what lets a child come back together with its parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, BatchDefersAwakeUntilFieldsAreSet) {
    Recorder* r;
    {
        // While the batch is in scope, Awake and OnEnable of new components are held back; they
        // run when it is destroyed at the closing brace. The inner block is needed so that this
        // happens before the final check.
        LifecycleBatch batch;
        r = GameObject::Create("a")->AddComponent<Recorder>("A");
        r->id = "Configured";
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Configured.Awake", "Configured.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestructionAtEndOfFrame) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> compRef(child->AddComponent<Recorder>("C"));
    // Only the parent is destroyed explicitly; the child object and the child's component go with
    // it, which is why all three handles read null after the step.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // A new object reusing the slot does not revive the old handle.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Object::Destroy(ref.Get(), 0.5f);
    // A step is 1/60 s of game time, so 0.5 s is 30 steps: the object survives 29 and is gone
    // after the 30th.
    engine.StepFrames(29);
    EXPECT_TRUE(ref);
    engine.Step();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByTypeTagAndName) {
    auto* a = GameObject::Create("Alpha");
    a->tag = "Player";
    auto* child = GameObject::Create("Hand", &a->transform());
    auto* rec = child->AddComponent<Recorder>("R");
    EXPECT_EQ(FindObjectOfType<Recorder>(), rec);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Find accepts a slash-separated path from a root as well as the bare name of a nested object.
    EXPECT_EQ(GameObject::Find("Alpha/Hand"), child);
    EXPECT_EQ(GameObject::Find("Hand"), child);
    child->SetActive(false);
    // The type search skips inactive objects. Passing true to GetComponentInChildren includes
    // them, so the same recorder is still found from its parent.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), rec);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Without this flag every Update would create another "late" object and the second frame
        // would record extra calls.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>("L");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine.Step();
    // The new component wakes at once, in the middle of the Update pass, but gets neither Update
    // nor LateUpdate in that frame. All three frame hooks begin together in the next one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"L.Start", "L.Update", "L.LateUpdate"}));
}

TEST_F(LifecycleTest, ScenesReplaceActiveObjectsAndKeepPersistentOnes) {
    int loadedIndex = -1;
    // Subscribed before any load, so the index of each activated scene is captured.
    engine.Scenes().sceneLoaded.Subscribe([&](Scene& s) { loadedIndex = s.buildIndex; });
    engine.Scenes().RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("menuThing"); });
    engine.Scenes().RegisterScene(2, "Battle", [](Scene&) { GameObject::Create("battleThing"); });
    auto* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    engine.Scenes().LoadScene(1);
    engine.Step();
    EXPECT_EQ(loadedIndex, 1);
    EXPECT_NE(GameObject::Find("menuThing"), nullptr);
    auto op = engine.Scenes().LoadSceneAsync(2);
    op->allowSceneActivation = false;
    // Two frames beyond the load time, so what still holds the scene back is allowSceneActivation
    // and not loading. Progress parks at 0.9 until the flag is set, and the next step activates
    // the scene.
    engine.StepFrames(SceneManager::ASYNC_LOAD_FRAMES + 2);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(loadedIndex, 2);
    EXPECT_EQ(GameObject::Find("menuThing"), nullptr);
    EXPECT_NE(GameObject::Find("battleThing"), nullptr);
    // The keeper has lived through two scene loads, and Find returns the same pointer, not a copy.
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
}

TEST_F(LifecycleTest, ApplicationFocusReachesAwakeComponents) {
    struct Focus : Component {
        int lost = 0;
        void OnApplicationFocus(bool has) override { lost += has ? 0 : 1; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Focus>();
    // The hook is called directly, without a step. Only a loss adds to the count, so 1 means
    // exactly one call with false.
    engine.SetApplicationFocus(false);
    EXPECT_EQ(f->lost, 1);
}

TEST_F(LifecycleTest, DeactivationInsideABatchStillDisablesLiveComponents) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("A");
    g_calls.clear();
    {
        LifecycleBatch batch;
        go->SetActive(false);
        // A batch holds back waking, not disabling: a component that is already live gets
        // OnDisable immediately.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable"}));
        go->SetActive(true);
    }
    // Awake is absent because the component had already woken before the batch.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, EachHookReachesExactlyTheTypesThatHaveItInCreationOrder) {
    struct UpdateOnly : Component {
        void Update() override { g_calls.push_back("U.Update"); }
    };
    struct LateOnly : Component {
        void LateUpdate() override { g_calls.push_back("L.LateUpdate"); }
    };
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("A"); // created first, enabled last
    GameObject::Create("u")->AddComponent<UpdateOnly>();
    // Has none of the hooks overridden, so it must add nothing and must not disturb the order of
    // its neighbours.
    GameObject::Create("plain")->AddComponent<Component>();
    auto* late = GameObject::Create("l")->AddComponent<LateOnly>();
    GameObject::Create("b")->AddComponent<Recorder>("B");
    sleeper->SetActive(true);
    g_calls.clear();
    engine.Step();
    // A was enabled last but was created first, so it leads every pass. Each hook finishes for all
    // components before the next hook begins.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "U.Update", "B.Update",
                                                 "A.LateUpdate", "L.LateUpdate", "B.LateUpdate"}));
    // Turned off and on again, a component is still walked, in its old place.
    late->SetEnabled(false);
    engine.Step();
    late->SetEnabled(true);
    g_calls.clear();
    // Two frames are recorded, to show that the re-enabled component keeps its place and is walked
    // once per frame.
    engine.Step();
    engine.Step();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.Update", "U.Update", "B.Update", "A.LateUpdate", "L.LateUpdate",
                                        "B.LateUpdate", "A.Update", "U.Update", "B.Update", "A.LateUpdate",
                                        "L.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsForTheFirstFrameTheComponentIsEnabledAndRunsOnce) {
    auto* go = GameObject::Create("a");
    auto* a = go->AddComponent<Recorder>("A");
    // Disabled before its first frame, so the two steps below pass with Start still pending.
    a->SetEnabled(false);
    engine.Step();
    engine.Step();
    g_calls.clear();
    a->SetEnabled(true);
    engine.Step();
    go->SetActive(false);
    go->SetActive(true);
    engine.Step();
    // Start appears once: switching the object off and on repeats OnDisable and OnEnable, but not
    // Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                                 "A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
    // Destroyed while waiting to start: never started, nothing left behind for the next frame.
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("B");
    // Destroys the component alone, before it has had a frame; its game object is not the target.
    Object::Destroy(b);
    engine.Step();
    g_calls.clear();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
}
