// Broken game data of every kind, made by seeded mutations of the shipped files and read through the real
// loaders. A case passes when the load neither crashes nor hangs (the sanitizer build runs this too) and the
// outcome is one of the two the game allows: refused, with a log line naming the file, or accepted, and then
// the validator's rules for that file find nothing in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigSkin.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextCache.h"
#include "engine/setup/EngineComponents.h"
#include "game/audio/AudioManager.h"
#include "game/boot/GameSetup.h"
#include "game/data/AssetValidator.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataRules.h"
#include "game/data/StageValidator.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using nlohmann::json;
using vaeloria::testing::AssetCopy;

namespace {

// The seed is fixed, so a failure comes back on the next run. One generator serves every case in
// turn, which means that adding, removing or reordering a kind or a mutation changes the broken
// files of all cases after it.
constexpr uint64_t SEED = 20261225;
constexpr int CASES_PER_KIND_AND_MUTATION = 6;

// ---------------------------------------------------------------------------------------------------------
// Mutations
// ---------------------------------------------------------------------------------------------------------
using Rng = std::mt19937_64;

// Gives an index from 0 to n - 1, and 0 for n = 0, so a caller that indexes with the result must
// rule out an empty container first. The plain modulo is deliberate in effect: mt19937_64 yields
// the same numbers everywhere, while the standard distributions may differ between libraries.
size_t Pick(Rng& rng, size_t n) {
    return n ? size_t(rng() % n) : 0;
}

// Every value of a document, the root included.
void Values(json& j, std::vector<json*>& out) {
    // Parents come before their children. The pointers lead into the document itself, so they hold
    // only until something is inserted, erased or replaced in it.
    out.push_back(&j);
    if (j.is_structured())
        for (json& child : j)
            Values(child, out);
}

// Picks evenly among the values that pass `wanted`, or among all of them without a filter, and
// returns a reference, so assigning to the result edits the document.
json& RandomValue(json& doc, Rng& rng, const std::function<bool(const json&)>& wanted = nullptr) {
    std::vector<json*> all;
    Values(doc, all);
    std::vector<json*> fit;
    for (json* v : all)
        if (!wanted || wanted(*v)) fit.push_back(v);
    // With no match the root comes back although it does not pass `wanted`. A caller that assigns
    // then replaces the whole document; one that needs an array or object must check the kind
    // again.
    if (fit.empty()) return doc;
    return *fit[Pick(rng, fit.size())];
}

// The same document text with the first `"key": <number>` after a random place given `literal` as its number:
// numbers a parser cannot hold, written as text because no JSON value can carry them.
std::string ReplaceANumber(const std::string& text, Rng& rng, const std::string& literal) {
    // A number starts at a digit or minus sign that follows a space, colon, bracket or comma. That
    // keeps the later digits of 24, or the 5 in 0.5, from counting as starts of their own.
    std::vector<size_t> starts;
    for (size_t i = 1; i < text.size(); ++i)
        if ((text[i] == '-' || (text[i] >= '0' && text[i] <= '9')) &&
            (text[i - 1] == ' ' || text[i - 1] == ':' || text[i - 1] == '[' || text[i - 1] == ','))
            starts.push_back(i);
    if (starts.empty()) return text + literal;
    size_t at = starts[Pick(rng, starts.size())];
    size_t end = at;
    // Runs to the first character that cannot belong to a number: in `"size": 24,` the scan stops
    // at the comma, and with the literal NaN the result is `"size": NaN,`.
    while (end < text.size() && std::string_view("+-0123456789.eE").find(text[end]) != std::string_view::npos)
        ++end;
    return text.substr(0, at) + literal + text.substr(end);
}

// One way to break a file. `apply` returns the full new text; it works either on the text or on
// the parsed copy, which it may edit in place and dump.
struct Mutation {
    const char* name;
    // The mutations marked true dereference `parsed` without a check, so they must not be run on a
    // file that is not JSON.
    bool jsonOnly;
    // `parsed` is the parsed original (null for a file that is not JSON); a mutation may change it.
    std::function<std::string(const std::string& text, json* parsed, Rng&)> apply;
};

// Draws a replacement of another JSON type than `v`. The library keeps signed, unsigned and
// floating numbers as separate types, so -7 counts as a different kind from a parsed 12.
json WrongKind(const json& v, Rng& rng) {
    const json options[] = {json("loud"),  json(nullptr),          json(true),
                            json::array(), json::object(),         json(-7),
                            json(0.5),     json::array({1, 2, 3}), json({{"ref", 4}})};
    // The draws are capped so the loop must end. After eight misses the string is used, whatever
    // the kind of `v`.
    for (int tries = 0; tries < 8; ++tries) {
        const json& o = options[Pick(rng, std::size(options))];
        if (o.type() != v.type()) return o;
    }
    return json("loud");
}

// Each entry draws from the shared generator as it runs. A mutation may by chance leave a file
// that is still valid, for instance when truncation cuts only trailing white space; such a case
// counts as accepted and has to keep the rules.
const std::vector<Mutation> MUTATIONS = {
    {"truncation", false,
     [](const std::string& t, json* parsed, Rng& rng) { return t.substr(0, Pick(rng, t.size())); }},
    {"bit flips", false,
     [](const std::string& t, json* parsed, Rng& rng) {
         std::string out = t;
         // Makes 1 to 8 flips, each of one bit in one byte. The same bit may be hit twice, which
         // undoes the first flip.
         for (int i = 0, n = 1 + int(Pick(rng, 8)); i < n && !out.empty(); ++i)
             out[Pick(rng, out.size())] ^= char(1u << Pick(rng, 8));
         return out;
     }},
    {"empty file", false, [](const std::string&, json*, Rng&) { return std::string(); }},
    {"binary bytes", false,
     [](const std::string& t, json* parsed, Rng& rng) {
         // Between 64 and 4159 random bytes, zero bytes included.
         std::string out(64 + Pick(rng, 4096), '\0');
         for (char& c : out)
             c = char(rng());
         // Half the cases are noise from the first byte on. The others put the noise after a
         // cut-off piece of the real file, so a parser meets it after it has begun to read valid
         // text.
         return Pick(rng, 2) ? out : t.substr(0, Pick(rng, t.size())) + out;
     }},
    {"wrong types", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         // The root is among the candidates, so now and then the whole document becomes a lone
         // value such as true.
         json& v = RandomValue(doc, rng);
         v = WrongKind(v, rng);
         return doc.dump();
     }},
    {"huge numbers", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         // The values sit around the limits of common number types: 3.4e38 just fits a float,
         // 1e300 fits only a double, 2^40 is too big for 32 bits, and uint64_t(-1) is too big for
         // a signed 64-bit integer. The small ones test range rules instead, such as a zero or
         // negative size.
         const json huge[] = {json(1e38),
                              json(-1e30),
                              json(3.4e38),
                              json(1e300),
                              json(-1e300),
                              json(int64_t(1) << 40),
                              json(-(int64_t(1) << 40)),
                              json(1000000),
                              json(-1),
                              json(0),
                              json(uint64_t(-1))};
         RandomValue(doc, rng, [](const json& v) { return v.is_number(); }) =
             huge[Pick(rng, std::size(huge))];
         return doc.dump();
     }},
    {"non-finite numbers", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         // 1e309 and the larger powers overflow a double, 1e-400 is below the smallest one, and
         // the words are not JSON at all. They go in as text because dump() would write a
         // non-finite number as null.
         const char* literals[] = {"1e999", "-1e400", "1e309", "NaN", "Infinity", "-inf", "1e-400"};
         return ReplaceANumber(t, rng, literals[Pick(rng, std::size(literals))]);
     }},
    {"deep nesting", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         // Half the cases go 20000 levels deep, to strain code that recurses once per level; the
         // others go 40 to 79 levels.
         const size_t depth = Pick(rng, 2) ? 20000 : 40 + Pick(rng, 40);
         const bool nodes = Pick(rng, 2); // template children, or plain arrays
         std::string open, close;
         for (size_t i = 0; i < depth; ++i) {
             open += nodes ? "{\"children\":[" : "[";
             close += nodes ? "]}" : "]";
         }
         json& v = RandomValue(doc, rng);
         // The nesting is spliced in as text through a placeholder, because dump() recurses and
         // would itself have to go down every level of a value built that deep. With plain arrays
         // and a depth of 2 the placeholder becomes [[{}]].
         v = "@@NEST@@";
         std::string text = doc.dump();
         const size_t at = text.find("\"@@NEST@@\"");
         // 10 is the length of the placeholder with its two quotes.
         return text.substr(0, at) + open + "{}" + close + text.substr(at + 10);
     }},
    {"duplicates", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         json& a = RandomValue(doc, rng, [](const json& v) { return v.is_array() && !v.empty(); });
         // Checked again because RandomValue falls back to the root when the document has no
         // filled array.
         if (a.is_array() && !a.empty()) {
             // The element is copied out first, since the insertion may move the array's storage.
             // The + 1 below lets the copy land after the last element too.
             json copy = a[Pick(rng, a.size())];
             a.insert(a.begin() + long(Pick(rng, a.size() + 1)), copy);
             return doc.dump();
         }
         // No array: a key written twice in the text (the parser keeps the last).
         std::string text = doc.dump();
         size_t brace = text.find('{');
         return brace == std::string::npos
                    ? text
                    : text.substr(0, brace + 1) + "\"name\": 1," + text.substr(brace + 1);
     }},
    {"dangling references", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         // A reference can be a path, a number or an object, so the list has some of each. A
         // string may thus be replaced by a number, which also tests the loader's check of kinds.
         const json dangling[] = {json("Effects/nowhere"),
                                  json("Skills/../../etc/passwd"),
                                  json("/abs/path"),
                                  json("sounds/none.wav"),
                                  json(""),
                                  json(99999999),
                                  json(-3),
                                  json({{"ref", "no/such/child"}}),
                                  json({{"template", "Effects/nowhere"}})};
         RandomValue(doc, rng, [](const json& v) { return v.is_string() || v.is_number_integer(); }) =
             dangling[Pick(rng, std::size(dangling))];
         return doc.dump();
     }},
    {"removed keys", true,
     [](const std::string& t, json* parsed, Rng& rng) {
         json& doc = *parsed;
         json& o = RandomValue(doc, rng, [](const json& v) { return v.is_object() && !v.empty(); });
         if (o.is_object() && !o.empty()) {
             // Iterators over a JSON object cannot jump, hence std::advance to reach a random key.
             auto it = o.begin();
             std::advance(it, long(Pick(rng, o.size())));
             o.erase(it);
         }
         return doc.dump();
     }},
};

// ---------------------------------------------------------------------------------------------------------
// Kinds of asset, each with its real loader and the validator's rules for it
// ---------------------------------------------------------------------------------------------------------
using Findings = std::vector<std::string>;
// Turns the validator's callback style into a list, one "where: what" string for each finding. The
// sink refers to the local list, so `run` must not keep it for later.
Findings Collect(const std::function<void(const FindingSink&)>& run) {
    Findings out;
    run([&](const std::string& where, const std::string& what) { out.push_back(where + ": " + what); });
    return out;
}

// The set borrows raw pointers from ConfigDataManager's static holders, so it is built anew for
// each check and not kept across a reload.
ConfigTableSet LoadedTables() {
    return {ConfigDataManager::configBattleMap.get(),    ConfigDataManager::configGameMode.get(),
            ConfigDataManager::configWarrior.get(),      ConfigDataManager::configAI.get(),
            ConfigDataManager::configWarriorPower.get(), ConfigDataManager::configChallenges.get(),
            ConfigDataManager::configBoss.get(),         ConfigDataManager::configPush.get()};
}

// Two passes: the numbers of the one mutated file as it stands on disk, then the rules over all
// the loaded tables, so a change that breaks a link from another table is found as well.
Findings TableRulesFor(const std::string& file) {
    return Collect([&](const FindingSink& sink) {
        if (auto doc = engine::AssetStore::LoadJson(file)) CheckNumbers(*doc, file, sink);
        CheckTables(LoadedTables(), sink);
    });
}

// Reads and parses the definition again from disk, independently of the load that accepted it. A
// file that was accepted but does not parse here is itself a finding, and the remaining checks
// stop because `info` would not be filled.
Findings DefinitionRulesFor(const std::string& asset) {
    const std::string file = "CharacterInfo/" + asset + ".json";
    return Collect([&](const FindingSink& sink) {
        auto doc = engine::AssetStore::LoadJson(file);
        CharacterInfo info;
        std::string error;
        if (!doc || !ParseCharacterInfo(*doc, info, error)) return sink(file, "does not parse");
        CheckNumbers(*doc, file, sink);
        CheckDefinition(info, file, sink);
        // Template paths are stored without an extension, so ".json" is added before looking for
        // the file.
        for (const auto& [path, field] : DefinitionTemplates(info))
            if (!engine::AssetStore::Exists(path + ".json")) sink(file + ": " + field, "missing " + path);
    });
}

// Kinds() fills this by position, so the order of the fields matters. `load` and `rules` both read
// the file on disk, so the mutated text must be written before either is called.
struct Kind {
    std::string name;
    std::string file;    // the asset mutated
    std::string alias{}; // another name the log may give it (a table's rules name it by table)
    bool json = true;
    std::function<bool()> load;              // true: accepted
    std::function<Findings()> rules;         // the validator's findings once accepted
    int cases = CASES_PER_KIND_AND_MUTATION; // per kind of mutation
};

// Needed after every write to an asset file: a loader that still held the earlier result would
// hand it back and the broken text would go unread.
void ClearLoaderCaches() {
    engine::Templates::ClearCache();
    engine::AnimatorController::ClearCache();
    engine::RigSkin::ClearCache();
    engine::Rig::ClearCache();
}

// The sound and music entries capture `audio` by reference, so the caller's pointer variable must
// outlive the returned list and be set by the time they load.
std::vector<Kind> Kinds(engine::Engine& engine, AudioManager*& audio) {
    std::vector<Kind> kinds;
    for (const char* table : {"ConfigWarriorPower", "ConfigWarrior", "ConfigAI", "ConfigChallenges",
                              "ConfigBattleMap", "ConfigPush"}) {
        const std::string file = std::string("DataTable/") + table + ".json";
        // Each load reads the tables together, but only one of them is broken at a time, so a
        // refusal is due to this file. The table's name is the alias, as a rule may log that and
        // not the path.
        kinds.push_back({std::string("table ") + table, file, table, true,
                         [] { return ConfigDataManager::LoadAllNow(); },
                         [file] { return TableRulesFor(file); }});
    }
    // As the battle does before a fighter enters: the fault line is what it logs then.
    auto form = [](const char* asset) {
        // The closure keeps the bare pointer, which stays valid because the callers pass string
        // literals. CheckFighterForm returns an empty text when the form is usable, otherwise the
        // fault.
        return [asset] {
            std::string fault = CheckFighterForm(asset);
            if (!fault.empty()) engine::Log::Error("[InGameManager] " + fault);
            return fault.empty();
        };
    };
    kinds.push_back({"fighter definition", "CharacterInfo/kael.json", "", true, form("kael"),
                     [] { return DefinitionRulesFor("kael"); }});
    // A fighter's set is 150 KB: fewer cases, so the run stays short under the sanitizers; the effect set
    // goes through the same loader.
    kinds.push_back({"fighter animation set", "Animator/mira.json", "", true, form("mira"),
                     [] { return Findings{}; }, 2});
    kinds.push_back({"effect animation set", "Animator/fx_burst.json", "", true,
                     [] { return engine::AnimatorController::Load("fx_burst") != nullptr; },
                     [] { return Findings{}; }});
    kinds.push_back({"rig", "Rigs/humanoid.json", "", true,
                     [] { return engine::Rig::Load("humanoid") != nullptr; }, [] { return Findings{}; }});
    kinds.push_back({"rig skin", "Rigs/skins/orrin.json", "", true,
                     [] { return engine::RigSkin::Load("orrin") != nullptr; }, [] { return Findings{}; }});
    for (const char* t : {"Effects/hit_spark", "Skills/ki_beam", "Skills/combo_zephyra"}) {
        const std::string path = t;
        kinds.push_back({std::string("template ") + t, path + ".json", "", true,
                         [path] {
                             // The built tree is only marked for destruction here; the step the
                             // test runs after each load removes it.
                             engine::GameObject* g = engine::Templates::Instantiate(path);
                             if (g) engine::Object::Destroy(g);
                             return g != nullptr;
                         },
                         [] { return Findings{}; }});
    }
    kinds.push_back({"fighter template", "Characters/PLAYER.json", "", true,
                     [] { return engine::Templates::Preload("Characters/PLAYER"); },
                     [] { return Findings{}; }});
    kinds.push_back({"stage", "Map/stage_temple.json", "", true,
                     [] {
                         // The validator hands back its reason instead of logging it, so the line
                         // is logged here, or a refusal would fail for naming no file. The
                         // template is loaded only once the stage rules hold.
                         std::string error;
                         const bool ok = ValidateStageTemplate("Map/stage_temple", error);
                         if (!ok) engine::Log::Error("[Stage] " + error);
                         return ok && engine::Templates::Preload("Map/stage_temple");
                     },
                     [] { return Findings{}; }});
    kinds.push_back({"sound list", "sounds/MenuSounds.json", "", true,
                     [&audio] {
                         audio->LoadTables();
                         return true; // a bad row is skipped with a line; the list itself is never refused
                     },
                     [] { return AssetValidator::CheckSoundList("sounds/MenuSounds.json", "sounds"); }});
    kinds.push_back({"music list", "music/Music.json", "", true,
                     [&audio] {
                         audio->LoadTables();
                         return true;
                     },
                     [] { return AssetValidator::CheckSoundList("music/Music.json", "musics"); }});
    kinds.push_back({"font", "fonts/BebasNeue-Regular.otf", "", false,
                     [] {
                         // The cache is local to the case, so whatever font it holds goes away
                         // before the next broken file is read.
                         engine::TextCache cache(nullptr);
                         engine::TextStyle style;
                         style.font = "fonts/BebasNeue-Regular.otf";
                         style.size = 24;
                         cache.Measure("Round 1 - FIGHT!", style);
                         return true; // an unreadable font draws no text (logged): never refused
                     },
                     [] { return Findings{}; }});
    (void)engine;
    return kinds;
}

// True when a line of level WARNING or above holds the file's path or its alias. Lower levels do
// not count, since a refusal has to stand out in the log.
bool NamesTheFile(const engine::LogCapture& log, const Kind& kind) {
    std::string stem = kind.file;
    // Loaders may log a path without its extension, so "Rigs/humanoid.json" is searched as
    // "Rigs/humanoid", which matches both forms. A font keeps its full name.
    if (stem.size() > 5 && stem.ends_with(".json")) stem.resize(stem.size() - 5);
    for (const auto& l : log.Lines())
        if (l.level >= engine::LogLevel::WARNING &&
            (l.text.find(stem) != std::string::npos ||
             (!kind.alias.empty() && l.text.find(kind.alias) != std::string::npos)))
            return true;
    return false;
}

} // namespace

TEST(AssetFuzzTest, EveryKindOfBrokenAssetIsRefusedWithItsFileOrKeepsTheRules) {
    // Comes before the engine and the setup so that all loads read the copy, and the test can
    // overwrite files without touching the shipped ones.
    AssetCopy copy("fuzz");
    engine::Engine engine;
    engine::RegisterEngineComponents();
    SetUpGame(engine);
    // Proves the unbroken tables load, so that later refusals can be put down to the mutations.
    ASSERT_TRUE(ConfigDataManager::LoadAllNow());
    auto* audioObject = engine::GameObject::Create("AudioManager");
    AudioManager* audio = audioObject->AddComponent<AudioManager>();

    Rng rng(SEED);
    std::vector<Kind> kinds = Kinds(engine, audio);
    std::map<std::string, int> refused, accepted;
    int cases = 0;
    std::map<std::string, double> seconds;
    for (const Kind& kind : kinds) {
        const auto started = std::chrono::steady_clock::now();
        // Kept for the whole kind: every mutation starts from this text, and it is written back at
        // the end.
        const std::string original = copy.Read(kind.file);
        ASSERT_FALSE(original.empty()) << kind.file;
        const json parsedOriginal = kind.json ? json::parse(original) : json();
        for (const Mutation& m : MUTATIONS) {
            if (m.jsonOnly && !kind.json) continue;
            for (int i = 0; i < kind.cases; ++i) {
                // A fresh copy for each case, because mutations edit the document in place and
                // their damage would otherwise add up.
                json doc = parsedOriginal;
                const std::string broken = m.apply(original, kind.json ? &doc : nullptr, rng);
                copy.Write(kind.file, broken);
                // Has to stand between the write and the load.
                ClearLoaderCaches();
                // A new capture for each case, so a line logged for an earlier one cannot pass as
                // this one's refusal message.
                engine::LogCapture log;
                const bool ok = kind.load();
                engine.Step(); // objects of a built or torn-down tree go at the end of the frame
                ++cases;
                if (!ok) {
                    ++refused[kind.name];
                    EXPECT_TRUE(NamesTheFile(log, kind)) << kind.name << ", " << m.name << " #" << i
                                                         << ": refused without naming " << kind.file;
                    continue;
                }
                ++accepted[kind.name];
                // The broken file is still on disk here, which the rules rely on when they read it
                // again.
                Findings findings = kind.rules();
                // A sound list keeps its good rows: each finding must have been logged by the loader too.
                if (!findings.empty() && kind.name.find("list") != std::string::npos &&
                    NamesTheFile(log, kind))
                    continue;
                // The text after the check is put together only on failure, so front() is not
                // called on an empty list.
                EXPECT_TRUE(findings.empty()) << kind.name << ", " << m.name << " #" << i
                                              << ": accepted, but the validator finds: " << findings.front();
            }
        }
        // Restored before the next kind, because some loaders read several kinds at once: a table
        // left broken would make every later table load fail for the wrong reason.
        copy.Write(kind.file, original);
        seconds[kind.name] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    // Drops what the last case left, so later tests in the same process do not receive it. The
    // tables are static too and are reloaded for the same reason.
    ClearLoaderCaches();
    ASSERT_TRUE(ConfigDataManager::LoadAllNow()) << "the tables are back as shipped";
    // As listed, 17 JSON kinds run 11 mutations 6 times (1122 cases), the fighter animation set
    // runs them twice (22), and the font runs the 4 that need no JSON 6 times (24): 1168 in all.
    std::printf("[fuzz] %d cases over %zu kinds of asset and %zu kinds of mutation (seed %llu)\n", cases,
                kinds.size(), MUTATIONS.size(), static_cast<unsigned long long>(SEED));
    // Looking up a kind that was never refused or never accepted adds a zero to the map, so it
    // prints as 0.
    for (const Kind& kind : kinds)
        std::printf("[fuzz]   %-30s refused %3d, accepted %3d (%.1f s)\n", kind.name.c_str(),
                    refused[kind.name], accepted[kind.name], seconds[kind.name]);
}
