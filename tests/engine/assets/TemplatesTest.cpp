/*
 * Checks that templates, JSON files describing object trees, become live objects with their
 * fields, references, nested templates and overrides, and that a bad one leaves nothing behind.
 * Instantiate works from a cached parse when there is one, and fields and refs are in place before
 * Awake runs. On failure it returns null, logs one line and sets LastError. The test types come
 * from the shared header, but Marker is registered here by a static initialiser. Tests that count
 * objects after a failure call engine.Step() first, so that torn-down objects are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetTestTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace assettest;

namespace assettest {
// Self-registration: this file is linked straight into the test binary, so its static initialiser runs.
VAELORIA_REGISTER_COMPONENT(Marker, .Field("id", &Marker::id));
} // namespace assettest

namespace {
struct TemplatesTest : AssetFixture {};

// Walks a slash path such as body/hand down from the given object; null when it leads nowhere.
GameObject* Child(GameObject* g, std::string_view path) {
    Transform* t = g->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
} // namespace

// good/tree fills the many kinds of field KitchenSink has and adds a disabled component. Its four
// children are body, sleeper and two nested sparks.
TEST_F(TemplatesTest, BuildsTreeWithObjectValuesAndEveryFieldKind) {
    GameObject* hero = Templates::Instantiate("good/tree");
    ASSERT_NE(hero, nullptr) << Templates::LastError().ToString();
    EXPECT_FALSE(Templates::LastError().IsSet());

    EXPECT_EQ(hero->name, "Hero");
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_EQ(hero->layer, LayerMask::UI);
    EXPECT_EQ(hero->transform().localPosition, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(hero->transform().localRotation, 45.0f);
    EXPECT_EQ(hero->transform().localScale, Vector3(-1, 1, 1)) << "a 2D scale keeps z at 1";
    ASSERT_EQ(hero->transform().childCount(), 4);
    GameObject* body = Child(hero, "body");
    GameObject* hand = Child(hero, "body/hand");
    ASSERT_TRUE(body && hand);
    EXPECT_EQ(body->layer, 3);
    EXPECT_EQ(hand->transform().localPosition, Vector3(0.5f, 0, 0));
    EXPECT_EQ(hand->GetComponent<Marker>()->id, 7);

    auto* k = hero->GetComponent<KitchenSink>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -7);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_DOUBLE_EQ(k->precise, 0.125);
    EXPECT_EQ(k->label, "hero");
    EXPECT_EQ(k->v2, Vector2(3, 4));
    EXPECT_EQ(k->v3, Vector3(5, 6, 7));
    EXPECT_FLOAT_EQ(k->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(k->tint.g, 0.0f);
    EXPECT_NEAR(k->tint.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(k->tint2, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(k->mood, Mood::ANGRY) << "enum by name";
    EXPECT_EQ(k->mood2, Mood::SLEEPY) << "enum by number";
    EXPECT_EQ(k->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k->points, (std::vector<Vector2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(k->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(k->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(k->hit.damage, 12);
    EXPECT_FLOAT_EQ(k->hit.knock, 1.5f);
    EXPECT_EQ(k->hit.sound, "thud");
    ASSERT_EQ(k->hits.size(), 2u);
    EXPECT_EQ(k->hits[0].sound, "none") << "missing record keys keep the struct's defaults";
    EXPECT_EQ(k->hits[1].damage, 2);
    // Three kinds of ref lead to one place: the object itself, its Transform and its Marker, each
    // picked by the type of the Ref.
    EXPECT_EQ(k->hand.Get(), hand);
    EXPECT_EQ(k->handT.Get(), &hand->transform());
    EXPECT_EQ(k->marker.Get(), hand->GetComponent<Marker>());
    EXPECT_EQ(k->self.Get(), hero);
    EXPECT_EQ(k->nothing.Get(), nullptr);
    ASSERT_EQ(k->targets.size(), 2u);
    EXPECT_EQ(k->targets[0].Get(), body);
    EXPECT_EQ(k->targets[1].Get(), Child(hero, "sleeper"));

    auto* disabled = hero->GetComponent<Spinner>();
    EXPECT_FALSE(disabled->enabled());
    GameObject* sleeper = Child(hero, "sleeper");
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_FALSE(sleeper->GetComponent<Spinner>()->awoke) << "inactive objects wake when activated";
    // Awake runs inside SetActive, with no engine step needed.
    sleeper->SetActive(true);
    EXPECT_TRUE(sleeper->GetComponent<Spinner>()->awoke);
}

// Reads the copies KitchenSink took in Awake. The marker with id 7 sits on another object,
// body/hand, so that object's fields must be filled before this one wakes; filling and waking
// objects one at a time from the top would leave the id at 0.
TEST_F(TemplatesTest, AwakeSeesFieldsAndResolvedRefs) {
    GameObject* hero = Templates::Instantiate("good/tree");
    ASSERT_NE(hero, nullptr);
    const auto& seen = hero->GetComponent<KitchenSink>()->seen;
    EXPECT_TRUE(seen.ran);
    EXPECT_FLOAT_EQ(seen.speed, 2.5f);
    EXPECT_EQ(seen.label, "hero");
    EXPECT_EQ(seen.hitDamage, 12);
    EXPECT_EQ(seen.hand, Child(hero, "body/hand")) << "refs resolve before any Awake";
    EXPECT_EQ(seen.markerId, 7) << "a referenced component already has its fields";
}

// Both sparks come from the same template. The override gives sparkA speed 9 while the other keeps
// 2; written into the cached parse, it would leak into later instances. A ref inside a nested
// template counts from that template's own root, so each core points at its own spark and not at
// the hero.
TEST_F(TemplatesTest, NestedTemplatesTakeOverridesAndKeepTheirOwnRefRoot) {
    GameObject* hero = Templates::Instantiate("good/tree");
    ASSERT_NE(hero, nullptr);
    GameObject* a = Child(hero, "sparkA");
    GameObject* b = Child(hero, "spark");
    ASSERT_TRUE(a && b) << "the nested root is named after its file unless overridden";
    EXPECT_EQ(a->tag, "Hot");
    EXPECT_EQ(b->tag, "Effect");
    EXPECT_EQ(a->transform().localPosition, Vector3(5, 0, 0));
    EXPECT_EQ(a->transform().localScale, Vector3(2, 2, 1))
        << "overriding position keeps the template's scale";
    EXPECT_FLOAT_EQ(a->GetComponent<Spinner>()->speed, 9.0f);
    EXPECT_FLOAT_EQ(b->GetComponent<Spinner>()->speed, 2.0f) << "overrides apply to one instance only";
    EXPECT_EQ(Child(a, "core")->GetComponent<Pointer>()->target.Get(), a);
    EXPECT_EQ(Child(b, "core")->GetComponent<Pointer>()->target.Get(), b);
}

// RawThing is filled in two ways: level as a registered field, and extra by its own hook from the
// raw JSON.
TEST_F(TemplatesTest, InstantiatesUnderParentAndDeserializeHookReadsRawFields) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* raw = Templates::Instantiate("good/raw", &holder->transform());
    ASSERT_NE(raw, nullptr) << Templates::LastError().ToString();
    EXPECT_EQ(raw->transform().parent(), &holder->transform());
    EXPECT_EQ(raw->name, "raw");
    auto* r = raw->GetComponent<RawThing>();
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->extra, "hello");
}

// What one bad template must report. An empty jsonPath means that the error carries no pointer, as
// when the file cannot be read at all.
struct BadCase {
    const char* path;
    const char* file;
    const char* jsonPath;
    const char* expected;
};
// GoogleTest finds this overload by argument type when it prints a parameter; without it a failure
// would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.path;
}

class TemplatesBadInput : public AssetFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplatesBadInput, OneLineNamesFileAndPointerAndNothingSurvives) {
    const BadCase& c = GetParam();
    // An unrelated object, so that the count below would also show a cleanup that takes too much.
    GameObject::Create("bystander");
    engine.Step();
    size_t before = AllGameObjects().size();
    {
        LogCapture log;
        GameObject* g = Templates::Instantiate(c.path);
        EXPECT_EQ(g, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::ERROR);
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        // The closing colon pins the end of the pointer, so a longer one with the same start does
        // not pass.
        if (*c.jsonPath) {
            EXPECT_NE(line.find(std::string(" at ") + c.jsonPath + ":"), std::string::npos) << line;
        }
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
    const AssetError& e = Templates::LastError();
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.jsonPath, c.jsonPath);
    EXPECT_NE(e.message.find(c.expected), std::string::npos) << e.message;
    // The count waits for a step, so that the objects of the failed build have been removed from
    // the list.
    engine.Step();
    EXPECT_EQ(AllGameObjects().size(), before) << "a failed build leaves no objects behind";
    EXPECT_EQ(g_awakes, 0) << "nothing of a failed build wakes";
}

// The file in an error is the one where the faulty text stands, which need not be the one asked
// for: loading bad/loop_a fails in bad/loop_b.json, whose second child points back to loop_a. A
// missing nested template or a bad override is reported at the place in the outer file that
// mentions it, not in the nested one. Paths that climb with .. or start at / get a message of
// their own, apart from that for a missing file.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplatesBadInput,
    ::testing::Values(
        BadCase{"bad/nope", "bad/nope.json", "", "expected the file to exist"},
        BadCase{"../secret", "../secret.json", "", "refused an unsafe path"},
        BadCase{"/etc/passwd", "/etc/passwd.json", "", "refused an unsafe path"},
        BadCase{"bad/malformed", "bad/malformed.json", "", "expected well-formed JSON"},
        BadCase{"bad/unknown_component", "bad/unknown_component.json", "/children/1/components/0/type",
                "expected a registered component type"},
        BadCase{"bad/unknown_field", "bad/unknown_field.json", "/components/0/fields/sped",
                "unknown field \"sped\" of Spinner (expected one of speed)"},
        BadCase{"bad/unknown_key", "bad/unknown_key.json", "/childs", "unknown key \"childs\""},
        BadCase{"bad/wrong_type", "bad/wrong_type.json", "/children/2/components/0/fields/speed",
                "expected a number, got the string \"fast\""},
        BadCase{"bad/bad_layer", "bad/bad_layer.json", "/layer", "expected a layer name"},
        BadCase{"bad/bad_color", "bad/bad_color.json", "/components/0/fields/tint", "expected a colour"},
        BadCase{"bad/bad_enum", "bad/bad_enum.json", "/components/0/fields/mood",
                "expected one of CALM, ANGRY, SLEEPY or an integer"},
        BadCase{"bad/bad_record", "bad/bad_record.json", "/components/0/fields/hit/damage",
                "expected an integer"},
        BadCase{"bad/bad_vector_item", "bad/bad_vector_item.json", "/components/0/fields/points/1",
                "expected an array [x, y]"},
        BadCase{"bad/bad_ref", "bad/bad_ref.json", "/components/1/fields/hand",
                "expected a path to an object of this template"},
        BadCase{"bad/ref_wrong_component", "bad/ref_wrong_component.json", "/components/0/fields/marker",
                "expected an object with a Marker component"},
        BadCase{"bad/hook_fail", "bad/hook_fail.json", "/components/1/fields/extra",
                "expected a string for extra"},
        BadCase{"bad/loop_a", "bad/loop_b.json", "/children/1/template",
                "expected no template loop (bad/loop_a.json -> bad/loop_b.json -> bad/loop_a.json)"},
        BadCase{"bad/missing_nested", "bad/missing_nested.json", "/children/0/template",
                "expected an existing template"},
        BadCase{"bad/unsafe_nested", "bad/unsafe_nested.json", "/children/0/template",
                "expected a relative template path"},
        BadCase{"bad/bad_override", "bad/bad_override.json", "/children/0/overrides/components/Spinner/speed",
                "expected a number"}));

// The failed tree is unhooked from its parent before Instantiate returns, but the total is checked
// only after a step; the one object left is holder.
TEST_F(TemplatesTest, FailedBuildUnderParentLeavesParentAlone) {
    GameObject* holder = GameObject::Create("holder");
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("bad/bad_ref", &holder->transform()), nullptr);
    EXPECT_EQ(holder->transform().childCount(), 0) << "the torn-down tree leaves its parent at once";
    engine.Step();
    EXPECT_EQ(AllGameObjects().size(), 1u);
}

TEST_F(TemplatesTest, CacheKeepsTheParseUntilCleared) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("vaeloria_tpl_" + std::to_string(::getpid()));
    fs::create_directories(dir / "fx");
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // next load sees the whole file.
    auto write = [&](float speed) {
        std::ofstream(dir / "fx" / "spin.json")
            << R"({"components": [{"type": "Spinner", "fields": {"speed": )" << speed << "}}]}";
    };
    write(1.0f);
    // TearDown puts back the root saved in SetUp, so the test does not have to.
    AssetStore::SetRoot(dir.string());

    ASSERT_TRUE(Templates::Preload("fx/spin"));
    EXPECT_EQ(Templates::CachedCount(), 1u);
    // Speed 4 is now on disk while the cache holds 1: the next build must still give 1, and the
    // one after ClearCache 4.
    write(4.0f);
    GameObject* a = Templates::Instantiate("fx/spin.json");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->GetComponent<Spinner>()->speed, 1.0f)
        << "the file is read once; with or without .json";
    EXPECT_EQ(Templates::CachedCount(), 1u);

    Templates::ClearCache();
    EXPECT_EQ(Templates::CachedCount(), 0u);
    GameObject* b = Templates::Instantiate("fx/spin");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetComponent<Spinner>()->speed, 4.0f);
    EXPECT_FLOAT_EQ(a->GetComponent<Spinner>()->speed, 1.0f) << "built objects are not touched";
    fs::remove_all(dir);
}

TEST_F(TemplatesTest, PreloadCachesNestedTemplatesAndFailedLoadsAreNotCached) {
    ASSERT_TRUE(Templates::Preload("good/tree"));
    EXPECT_EQ(Templates::CachedCount(), 2u) << "tree and spark";
    LogCapture log;
    // A failed load adds no entry, so the count stays at 2 and a later try reads the file again.
    EXPECT_FALSE(Templates::Preload("bad/wrong_type"));
    EXPECT_EQ(Templates::CachedCount(), 2u);
    EXPECT_TRUE(Templates::LastError().IsSet());
    EXPECT_TRUE(Templates::Preload("good/spark"));
    EXPECT_FALSE(Templates::LastError().IsSet()) << "a success clears the last error";
}

// A plain TEST without the fixture, so it makes the engine and registers the types itself. Cached
// templates can refer to a registry entry, so registering again must refill that same entry and
// not put a new one in its place. The single field afterwards shows that the old list was dropped
// first.
TEST(ComponentRegistryTest, RegistersByNameAndReRegistrationStartsOver) {
    Engine engine;
    RegisterAssetTestTypes();
    const ComponentType* t = ComponentRegistry::Find("Spinner");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fields.FieldNames(), "speed");
    ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
    EXPECT_EQ(ComponentRegistry::Find("Spinner"), t) << "same entry, so cached templates stay valid";
    EXPECT_EQ(t->fields.fields.size(), 1u);
    ASSERT_NE(ComponentRegistry::Find("Marker"), nullptr) << "registered by VAELORIA_REGISTER_COMPONENT";
    auto made = ComponentRegistry::Create("Marker");
    // Create hands back a base pointer; the cast shows that the object behind it really is a
    // Marker.
    EXPECT_NE(dynamic_cast<Marker*>(made.get()), nullptr);
    LogCapture log;
    EXPECT_EQ(ComponentRegistry::Create("Nope"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}
