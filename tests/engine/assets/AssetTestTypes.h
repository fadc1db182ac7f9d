/*
 * Gives the asset tests their component and record types, the registration that ties JSON field
 * names to struct members, and a fixture that starts each test from the same state. Types must be
 * registered before a load can use them, so SetUp does it, after pointing the asset root at the
 * test data. The template and record caches are emptied on both sides of a test because they
 * outlive it. Some components note in Awake what they saw, in their own members and in a shared
 * counter, for tests to read back afterwards.
 */
#pragma once
// Components and records shared by the asset tests, and a fixture that points the asset store at the
// fixture folder for the length of a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/RecordRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"

namespace assettest {
using namespace engine;

// The numbers matter: mood2 is registered without names and is read as a number, 2 for SLEEPY.
enum class Mood { CALM = 0, ANGRY = 1, SLEEPY = 2 };

// The defaults count: a JSON key left out keeps them, so a row without a sound reads as "none".
struct HitData {
    int damage = 0;
    float knock = 0.0f;
    std::string sound = "none";
};

// Being inline makes it one counter for all the test files that include this header.
inline int g_awakes = 0; // every test component's Awake counts here

// Not registered below: TemplatesTest.cpp does that with the macro.
struct Marker : Component {
    int id = 0;
    void Awake() override { ++g_awakes; }
};

struct Spinner : Component {
    float speed = 1.0f;
    bool awoke = false;
    void Awake() override {
        ++g_awakes;
        awoke = true;
    }
};

struct Pointer : Component {
    Ref<GameObject> target;
};

struct KitchenSink : Component {
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Vector2 v2;
    Vector3 v3;
    Color tint;
    Color tint2;
    Mood mood = Mood::CALM;
    Mood mood2 = Mood::CALM;
    std::vector<int> ints;
    std::vector<Vector2> points;
    std::vector<std::string> names;
    std::vector<bool> flags;
    HitData hit;
    std::vector<HitData> hits;
    Ref<GameObject> hand;
    Ref<Transform> handT;
    Ref<Marker> marker;
    Ref<GameObject> self;
    Ref<GameObject> nothing;
    std::vector<Ref<GameObject>> targets;

    // What Awake saw: fields and refs must already be in place.
    struct Seen {
        bool ran = false;
        float speed = 0;
        std::string label;
        int hitDamage = 0;
        GameObject* hand = nullptr;
        int markerId = -1;
    } seen;
    // Takes copies at wake time, since a look at the fields afterwards could not tell whether they
    // were filled before Awake or after it. An empty marker ref gives -1.
    void Awake() override {
        ++g_awakes;
        seen.ran = true;
        seen.speed = speed;
        seen.label = label;
        seen.hitDamage = hit.damage;
        seen.hand = hand.Get();
        seen.markerId = marker ? marker->id : -1;
    }
};

// Reads "extra" itself through the raw-JSON hook; "level" is an ordinary field.
struct RawThing : Component {
    int level = 0;
    std::string extra;
    // A missing key is fine and leaves extra as it was; a value that is not a string fails the
    // load. The Scope is opened ahead of that check because it adds "extra" to the pointer in the
    // error, as in /components/1/fields/extra.
    bool Deserialize(const nlohmann::json& fields, DecodeContext& ctx) {
        if (!fields.contains("extra")) return true;
        DecodeContext::Scope at(ctx, "extra");
        if (!fields["extra"].is_string()) return ctx.Expected("a string for extra", fields["extra"]);
        extra = fields["extra"].get<std::string>();
        return true;
    }
};

// Explicit registration, as engine modules do it.
inline void RegisterAssetTestTypes() {
    // This runs before each fixture test, so it is repeated within one process; registering a name
    // again starts its field list over instead of doubling it.
    RecordRegistry::Register<HitData>("HitData")
        .Field("damage", &HitData::damage)
        .Field("knock", &HitData::knock)
        .Field("sound", &HitData::sound);
    ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
    ComponentRegistry::Register<Pointer>("Pointer").Field("target", &Pointer::target);
    ComponentRegistry::Register<RawThing>("RawThing")
        .Field("level", &RawThing::level)
        .Deserialize(&RawThing::Deserialize);
    ComponentRegistry::Register<KitchenSink>("KitchenSink")
        .Field("flag", &KitchenSink::flag)
        .Field("count", &KitchenSink::count)
        .Field("speed", &KitchenSink::speed)
        .Field("precise", &KitchenSink::precise)
        .Field("label", &KitchenSink::label)
        .Field("v2", &KitchenSink::v2)
        .Field("v3", &KitchenSink::v3)
        .Field("tint", &KitchenSink::tint)
        .Field("tint2", &KitchenSink::tint2)
        .Field("mood", &KitchenSink::mood,
               {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}, {"SLEEPY", Mood::SLEEPY}})
        .Field("mood2", &KitchenSink::mood2)
        .Field("ints", &KitchenSink::ints)
        .Field("points", &KitchenSink::points)
        .Field("names", &KitchenSink::names)
        .Field("flags", &KitchenSink::flags)
        .Field("hit", &KitchenSink::hit)
        .Field("hits", &KitchenSink::hits)
        .Field("hand", &KitchenSink::hand)
        .Field("handT", &KitchenSink::handT)
        .Field("marker", &KitchenSink::marker)
        .Field("self", &KitchenSink::self)
        .Field("nothing", &KitchenSink::nothing)
        .Field("targets", &KitchenSink::targets);
}

struct AssetFixture : ::testing::Test {
    Engine engine;
    std::string previousRoot;
    void SetUp() override {
        previousRoot = AssetStore::Root();
        AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/tests/engine/assets/data");
        RegisterAssetTestTypes();
        // A cached parse is served without reading the file again, so entries left from another
        // root could hide the test data.
        Templates::ClearCache();
        DataAssets::ClearCache();
        g_awakes = 0;
    }
    void TearDown() override {
        Templates::ClearCache();
        DataAssets::ClearCache();
        AssetStore::SetRoot(previousRoot);
    }
};

} // namespace assettest
