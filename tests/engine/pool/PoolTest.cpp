/*
 * Runs the object pool inside a live engine and judges it from three sides: the pool's own
 * counters, how many instances the template factory has built, and a log of the lifecycle events
 * that reach the instances. The fixture gives each test a new engine and points the shared log at
 * its own vector before a probe can exist. Spawns and immediate despawns are checked straight
 * after the call, while delayed despawns, scene loads and the end of destroyed objects need the
 * engine to be stepped first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"

using namespace engine;

namespace {
// A global, so that probes need no link to the fixture. The fixture's constructor sets it before
// the first template is built, since Note uses it without a null test.
std::vector<std::string>* g_log = nullptr;

// Records its lifecycle as "<label>:<event>"; the label is set after AddComponent, so an Awake delivered
// before the pool's batch closed would show up unlabelled.
struct Probe : Component {
    std::string label;
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnSpawned() override { Note("spawned"); }
    // The frame number lets a test pin a delayed despawn to its exact frame; before the first step
    // it reads 0, hence "despawned@0" below.
    void OnDespawned() override { Note("despawned@" + std::to_string(Time::frameCount)); }
    void Note(const std::string& what) { g_log->push_back(label + ":" + what); }
};

constexpr const char* SPARK = "Effects/hit_spark";

struct PoolTest : ::testing::Test {
    std::vector<std::string> log; // outlives the engine: its teardown still disables probes
    Engine engine;
    PoolManager& pools = engine.Service<PoolManager>();
    int built = 0;

    PoolTest() {
        g_log = &log;
        pools.SetTemplateFactory([this](const std::string& path) -> GameObject* {
            if (path == "Missing/none") return nullptr;
            ++built;
            auto* g = GameObject::Create(path);
            // The placement differs from the usual zero and unit values, so a spawn that restores
            // the template's own can be told from one that merely resets.
            g->transform().localPosition = {1, 2};
            g->transform().localRotation = 15;
            g->transform().localScale = {2, 2, 1};
            g->AddComponent<Probe>()->label = "body";
            auto* child = GameObject::Create("glow", &g->transform());
            child->AddComponent<Probe>()->label = "glow";
            return g;
        });
    }
    // Looked up on each call instead of being kept, because a pool can go away with its root and
    // the next call then has to make it anew.
    Pool& Fx() { return pools.GetOrCreate("fx"); }
};
} // namespace

TEST_F(PoolTest, PreloadBuildsInactiveInstancesUnderTheRootOnce) {
    Fx().Register(SPARK, 3);
    // A second Register of a known path must not top up: the count stays at 3, not 5 or 8.
    Fx().Register(SPARK, 5);
    EXPECT_EQ(built, 3);
    GameObject* root = Fx().root();
    EXPECT_EQ(root->name, "Pool_fx");
    ASSERT_EQ(root->transform().childCount(), 3);
    for (Transform* t : root->transform().children())
        EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(Fx().CountAvailable(SPARK), 3);
    EXPECT_EQ(Fx().CountSpawned(SPARK), 0);
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty()) << "parked instances do not wake";
}

TEST_F(PoolTest, SpawnPlacesActivatesAndNotifiesThenDespawnReturnsIt) {
    Fx().Register(SPARK, 1);
    GameObject* a = Fx().Spawn(SPARK, {5, 6}, 90);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-5f);
    EXPECT_NEAR(a->transform().position().y, 6, 1e-5f);
    EXPECT_NEAR(a->transform().rotation(), 90, 1e-3f);
    EXPECT_EQ(a->transform().localScale, Vector3(2, 2, 1));
    EXPECT_TRUE(Fx().IsSpawned(a));
    // Both objects are awake and enabled before either hears OnSpawned, so a spawn handler can
    // rely on the rest of its hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"body:awake", "body:enable", "glow:awake", "glow:enable",
                                             "body:spawned", "glow:spawned"}));
    log.clear();

    a->transform().localScale = {5, 5, 1}; // left over from gameplay; the next spawn resets it
    Fx().Despawn(a);
    // OnDespawned comes before the object is switched off, so handlers still run on an active
    // object.
    EXPECT_EQ(log, (std::vector<std::string>{"body:despawned@0", "glow:despawned@0", "body:disable",
                                             "glow:disable"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &Fx().root()->transform());
    EXPECT_FALSE(Fx().IsSpawned(a));
    log.clear();

    auto* holder = GameObject::Create("holder");
    holder->transform().localPosition = {10, 0};
    GameObject* b = Fx().Spawn(SPARK, &holder->transform());
    EXPECT_EQ(b, a) << "reused, not rebuilt";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(b->transform().parent(), &holder->transform());
    EXPECT_EQ(b->transform().localPosition, Vector3(1, 2)) << "the template's own placement";
    EXPECT_FLOAT_EQ(b->transform().localRotation, 15);
    EXPECT_EQ(b->transform().localScale, Vector3(2, 2, 1));
    // No awake this time: a reused instance goes only through enable and spawned, so per-spawn
    // setup cannot live in Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"body:enable", "glow:enable", "body:spawned", "glow:spawned"}));

    // The first instance is still out, so this one is built. With the holder at (10, 0), world
    // (12, 3) becomes local (2, 3).
    GameObject* c = Fx().Spawn(SPARK, {12, 3}, 0, &holder->transform());
    EXPECT_NE(c, a);
    EXPECT_EQ(c->transform().localPosition, Vector3(2, 3)) << "position is in world space";
}

TEST_F(PoolTest, DelayedDespawnLandsOnItsFrameAndIsNotRepeated) {
    GameObject* a = Fx().Spawn(SPARK, {0, 0}, 0);
    Fx().Despawn(a, 0.5f);
    engine.StepFrames(10);
    // At 60 frames a second the first request falls due on frame 30. This one would fall on frame
    // 16, so the check after 29 frames would fail if it took over.
    Fx().Despawn(a, 0.1f); // already pending: does not move the due time
    engine.StepFrames(19);
    EXPECT_TRUE(Fx().IsSpawned(a));
    engine.StepFrames(1);
    EXPECT_FALSE(Fx().IsSpawned(a));
    engine.StepFrames(30);
    int despawns = 0;
    for (auto& line : log)
        despawns += line.rfind("body:despawned", 0) == 0;
    EXPECT_EQ(despawns, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "body:despawned@30"), log.end());
}

TEST_F(PoolTest, SpawningAgainCancelsAPendingDelayedDespawn) {
    GameObject* a = Fx().Spawn(SPARK, {0, 0}, 0);
    Fx().Despawn(a, 0.5f);
    engine.StepFrames(10);
    Fx().Despawn(a); // now: cancels the pending one
    GameObject* again = Fx().Spawn(SPARK, {0, 0}, 0);
    ASSERT_EQ(again, a);
    // Frame 50 is past frame 30, where the cancelled request would have landed on the reused
    // instance.
    engine.StepFrames(40);
    EXPECT_TRUE(Fx().IsSpawned(a)) << "the old delayed despawn belonged to the previous spawn";
    Fx().Despawn(a, 0.25f);
    engine.StepFrames(15);
    EXPECT_FALSE(Fx().IsSpawned(a));
}

TEST_F(PoolTest, UnregisteredTemplateIsAcceptedAndUnbuildableOneLogs) {
    GameObject* crate = Fx().Spawn("Props/crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(Fx().IsRegistered("Props/crate"));
    EXPECT_EQ(Fx().CountSpawned("Props/crate"), 1);
    EXPECT_EQ(Fx().CountAvailable("Props/crate"), 0);
    LogCapture capture;
    EXPECT_EQ(Fx().Spawn("Missing/none"), nullptr);
    EXPECT_TRUE(capture.Contains("Missing/none"));
}

TEST_F(PoolTest, DoubleDespawnIsHarmlessAndForeignObjectsAreRefused) {
    GameObject* a = Fx().Spawn(SPARK);
    Fx().Despawn(a);
    Fx().Despawn(a);
    Fx().Despawn(a, 1.0f);
    EXPECT_EQ(Fx().CountAvailable(SPARK), 1) << "listed once, or two spawns would share it";
    GameObject* first = Fx().Spawn(SPARK);
    GameObject* second = Fx().Spawn(SPARK);
    EXPECT_NE(first, second);

    auto* stranger = GameObject::Create("stranger");
    LogCapture capture;
    Fx().Despawn(stranger);
    EXPECT_TRUE(capture.Contains("does not own"));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_FALSE(pools.Despawn(stranger));
    EXPECT_TRUE(pools.Despawn(first));
    EXPECT_FALSE(Fx().IsSpawned(first));
}

TEST_F(PoolTest, WarmPoolBuildsNothingMore) {
    Fx().Register(SPARK, 4);
    // Taken after Register, so it already includes the root and the four parked instances with
    // their children.
    const size_t objects = engine.AllObjects().size();
    GameObject* live[4];
    for (int round = 0; round < 50; ++round) {
        for (auto*& g : live)
            g = Fx().Spawn(SPARK, {float(round), 0}, 0);
        engine.Step();
        // One instance goes back at once and three on the next frame; the step below brings them
        // home, so the next round finds all four parked.
        for (int i = 0; i < 4; ++i)
            Fx().Despawn(live[i], i == 0 ? 0.0f : 1.0f / 60.0f);
        engine.Step();
    }
    EXPECT_EQ(built, 4);
    EXPECT_EQ(engine.AllObjects().size(), objects);
    EXPECT_EQ(Fx().CountAvailable(SPARK), 4);
}

TEST_F(PoolTest, InstancesDestroyedFromOutsideAreForgotten) {
    auto* holder = GameObject::Create("holder");
    GameObject* a = Fx().Spawn(SPARK, &holder->transform());
    Fx().Despawn(a, 0.2f);
    GameObject* parked = Fx().Spawn(SPARK);
    Fx().Despawn(parked);
    Object::Destroy(parked); // someone destroys a despawned instance
    Object::Destroy(holder); // a spawned one dies with its parent
    // The first instance was out when the second was built, and neither can be used now, so this
    // is build number 3.
    GameObject* next = Fx().Spawn(SPARK);
    EXPECT_NE(next, parked) << "never hands out an instance being destroyed";
    EXPECT_EQ(built, 3);
    engine.StepFrames(20); // the pending despawn of the dead instance comes due
    EXPECT_EQ(Fx().CountSpawned(SPARK), 1);
    Fx().DespawnAll();
    EXPECT_EQ(Fx().CountSpawned(SPARK), 0);
    EXPECT_EQ(Fx().CountAvailable(SPARK), 1);
    EXPECT_EQ(Fx().Spawn(SPARK), next);
    EXPECT_EQ(built, 3);
}

TEST_F(PoolTest, RootDiesWithTheSceneAndIsRebuiltOnNextUse) {
    engine.Scenes().RegisterScene(1, "arena", nullptr);
    Fx().Register(SPARK, 2);
    Fx().Spawn(SPARK, {0, 0}, 0);
    Pool& keep = pools.GetOrCreate("ui");
    keep.MakePersistent();
    keep.Register("Ui/star", 2);
    // A Ref reads as null once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> oldRoot = Fx().root();
    engine.Scenes().LoadScene(1);
    engine.Step();
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(pools.Find("fx"), nullptr) << "reads as gone";
    EXPECT_EQ(pools.Find("ui"), &keep) << "persistent pools survive loads";
    EXPECT_EQ(keep.CountAvailable("Ui/star"), 2);

    Pool& fx = pools.GetOrCreate("fx");
    EXPECT_TRUE(fx.alive());
    EXPECT_EQ(fx.root()->scene(), &engine.Scenes().GetActiveScene());
    EXPECT_EQ(fx.CountAvailable(SPARK), 0);
    EXPECT_EQ(fx.CountSpawned(SPARK), 0);
    GameObject* fresh = fx.Spawn(SPARK, {0, 0}, 0);
    ASSERT_NE(fresh, nullptr);
    // Two sparks and two stars were preloaded and the first spawn took a parked spark, so four
    // were built before; the rebuilt pool starts empty and builds the fifth.
    EXPECT_EQ(built, 5);
    fx.Despawn(fresh);
    EXPECT_EQ(fresh->transform().parent(), &fx.root()->transform());
}

TEST_F(PoolTest, DestroyPoolRemovesRootAndParkedInstances) {
    Fx().Register(SPARK, 2);
    GameObject* out = Fx().Spawn(SPARK, {0, 0}, 0);
    Ref<GameObject> root = Fx().root();
    pools.DestroyPool("fx");
    EXPECT_EQ(pools.Find("fx"), nullptr);
    engine.Step();
    EXPECT_FALSE(root);
    EXPECT_TRUE(out->activeSelf()) << "spawned instances stay as ordinary objects";
    EXPECT_FALSE(pools.Despawn(out));
}
