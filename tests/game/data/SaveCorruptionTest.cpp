// The corruption run: over a thousand generated stored values, each loaded through the real DataManager load
// path in-process, and a dozen through the real binary booting headless. Every one: the game runs on, an
// unreadable value is kept, the player gets one notice, and the record is a whole one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "tests/game/data/DataManagerTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;
namespace fs = std::filesystem;

namespace {
// One generated case: `what` labels it in failure traces and `stored` is the exact text put under
// the save key, with no further encoding.
struct Sample {
    std::string what;
    std::string stored;
    // READABLE and UNREADABLE fix whether the player's notice must appear. EITHER leaves that
    // open, because random damage may or may not spare the record; such a sample still has to pass
    // the checks on fighters, the kept value and the rewritten save.
    enum Expect { UNREADABLE, READABLE, EITHER } expect;
};

// A real record, as the game writes it.
std::string RecordJson() {
    // Starts from InitData and then moves money, boss progress and the unlock list off their
    // starting values, so the damaged text carries real progress and not just a blank record.
    GameSaveData s;
    s.InitData();
    s.money = 123456;
    s.bossData = BossData(2, 777);
    s.unlockCharacter.push_back(21000000);
    return s.ToJson();
}

// Builds the whole list from one good record, damaging it at three depths: the stored text, the
// ciphertext under it, and the JSON before encryption. The seed is fixed, so both callers get the
// same samples. The order matters too, because the test of the binary picks samples by position,
// counting from the end for the large ones.
std::vector<Sample> Generate() {
    std::mt19937 rng(20261225);
    // Gives an index from 0 to n - 1. It must not be called with 0, since n - 1 would wrap round
    // to the largest size_t.
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    const std::string json = RecordJson();
    const std::string good = CryptoPrefs::Encrypt(json);
    // The raw bytes under the Base64, so that a flip made here can be wrapped again as well-formed
    // text and gets past the decoder to the decryption.
    const std::string cipher = *CryptoPrefs::FromBase64(good);
    std::vector<Sample> out;
    // Stored text cut at every length (a partial Base64 quad, or whole blocks short of the end).
    for (size_t n = 0; n < good.size(); ++n)
        out.push_back({"cut at " + std::to_string(n), good.substr(0, n), Sample::EITHER});
    // Bit flips in the stored text and in the ciphertext under well-formed Base64.
    for (int i = 0; i < 200; ++i) {
        // The shift is 0 to 6, so the mask is 1 to 64: the character always changes, and the top
        // bit stays clear, which keeps the text ASCII.
        std::string t = good;
        t[pick(t.size())] ^= char(1 << pick(7));
        out.push_back({"text bit flip", t, Sample::EITHER});
        std::string c = cipher;
        // Ciphertext is binary, so here all eight bits may flip.
        c[pick(c.size())] ^= char(1 << pick(8));
        out.push_back({"cipher bit flip", CryptoPrefs::ToBase64(c), Sample::EITHER});
    }
    // Not Base64 at all.
    for (int i = 0; i < 60; ++i) {
        // One inserted character plus "AAA" adds four, so a length that was a multiple of four
        // still is one. The refusal then has to come from the bad character and not from the
        // length.
        std::string t = good;
        t.insert(pick(t.size()), 1, "!@#$% \n\t-_."[pick(11)]);
        out.push_back({"bad Base64", t + "AAA", Sample::UNREADABLE});
    }
    // Well encrypted, but not a record: cut JSON, broken characters, other JSON values.
    for (size_t n = 11; n < json.size(); n += 3)
        out.push_back({"encrypted cut JSON " + std::to_string(n), CryptoPrefs::Encrypt(json.substr(0, n)),
                       Sample::UNREADABLE});
    // The literal has nine characters and pick(10) can also reach its closing zero byte, so an
    // embedded NUL is among the replacements. A hit may put back the same character or land inside
    // a string and leave valid JSON, hence EITHER.
    for (int i = 0; i < 100; ++i) {
        std::string j = json;
        j[pick(j.size())] = "{}[]\",:x\\"[pick(10)];
        out.push_back({"encrypted mangled JSON", CryptoPrefs::Encrypt(j), Sample::EITHER});
    }
    // These decrypt to intact text, so the refusal rests on the content alone: a top-level value
    // that is not an object, or a value followed by extra text.
    for (const char* other : {"[1,2,3,4,5,6,7,8]", "\"just a string here\"", "12345678901234", "null       x",
                              "true        ", "{\"money\":5} trailing"})
        out.push_back({std::string("encrypted ") + other, CryptoPrefs::Encrypt(other), Sample::UNREADABLE});
    // Every member with a value of the wrong type, and numbers past an int: readable, the member defaulted.
    const nlohmann::json record = nlohmann::json::parse(json);
    // The 30-digit number exceeds 64 bits, so the JSON library holds it as a double. -4294967296
    // is minus 2 to the 32nd, whose low 32 bits are all zero: a plain cut to int would turn it
    // into a believable 0.
    const std::vector<nlohmann::json> wrong = {"text",
                                               nlohmann::json::array({1, "x"}),
                                               nlohmann::json::object(),
                                               nullptr,
                                               3.5,
                                               true,
                                               99999999999999999.0,
                                               nlohmann::json::parse("123456789012345678901234567890"),
                                               -4294967296LL};
    for (const auto& [key, value] : record.items())
        for (const auto& w : wrong) {
            // A fresh copy each time, so exactly one member is wrong and all the others keep their
            // good values.
            nlohmann::json j = record;
            j[key] = w;
            out.push_back({"wrong type for " + key, CryptoPrefs::Encrypt(j.dump()), Sample::READABLE});
        }
    // Deep nesting, and a megabyte of text.
    for (int depth : {9, 100, 10000, 200000}) {
        // The brackets balance, so this is valid JSON, and an array for money alone would count as
        // READABLE like the samples above. What makes it UNREADABLE is the depth: the smallest
        // case has 9 arrays inside the object, 10 levels in all.
        std::string deep =
            "{\"money\":" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
        out.push_back({"nested " + std::to_string(depth), CryptoPrefs::Encrypt(deep), Sample::UNREADABLE});
    }
    // Decrypts to a million letters that are not JSON. These last three samples are the large
    // ones, and the test of the binary finds two of them by their place at the end.
    out.push_back(
        {"a megabyte of text", CryptoPrefs::Encrypt(std::string(1 << 20, 'x')), Sample::UNREADABLE});
    // Well-formed JSON with a string under a string member, so nothing but its size sets it apart
    // from a readable record.
    out.push_back({"a megabyte of JSON",
                   CryptoPrefs::Encrypt("{\"lastLogin\":\"" + std::string(1 << 20, '9') + "\"}"),
                   Sample::UNREADABLE});
    // 'A' belongs to the Base64 alphabet and 1048576 is a multiple of four, so neither the
    // characters nor the length give this one away as bad Base64.
    out.push_back({"a megabyte stored", std::string(1 << 20, 'A'), Sample::UNREADABLE});
    return out;
}

// The fighters that cost nothing and are not marked as coming soon. Whatever the stored value was,
// a load must leave all of them unlocked. The config tables have to be loaded before this is
// called.
std::vector<int> FreeFighters() {
    std::vector<int> ids;
    for (const auto& r : ConfigDataManager::configWarrior->records)
        if (r.unlock_price == 0 && r.price_type != PriceType::COMMING_SOON) ids.push_back(r.id);
    return ids;
}

using SaveCorruptionTest = SaveTest;

// Runs a command and returns all it printed. The parentheses make the redirection cover the whole
// command line, while a command that sends its own stderr elsewhere keeps that choice. The exit
// status is not returned, so callers append an echo of it; if popen fails the result is empty.
std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(("(" + cmd + ") 2>&1").c_str(), "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        // Waits for the command to end, so files written by the binary are complete when Shell
        // returns.
        pclose(p);
    }
    return out;
}

// The kept unreadable value: in the store under the first side key when small, else in the first side file.
std::string KeptValue(const std::string& folder, size_t size) {
    // `size` is that of the stored text, and a value of exactly the limit still belongs in the
    // store. This branch reads whichever store is open in this process and ignores `folder`.
    if (size <= DataManager::KEEP_IN_STORE_MAX)
        return engine::PlayerPrefs::GetString(std::string(DataManager::UNREADABLE_PREFIX) + "1");
    // Binary mode keeps the bytes as they are for the comparison. A missing file reads as an empty
    // string, which then fails against a non-empty sample.
    std::ifstream in(folder + "/" + DataManager::UNREADABLE_FILE_PREFIX + "1.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Resumes one character after each hit, so overlapping matches count: "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}
} // namespace

// Runs each sample through the same round: empty the store, plant the value, load, check fighters,
// notice and kept copy, then save and read back. A notice and a kept copy must go together, and
// this is checked even for samples whose outcome is left open.
TEST_F(SaveCorruptionTest, AThousandDamagedValuesLoadInProcess) {
    const std::vector<Sample> samples = Generate();
    ASSERT_GE(samples.size(), 1000u);
    const std::vector<int> free = FreeFighters();
    const std::string name = CryptoPrefs::GetHash(DataManager::SAVE_KEY);
    int unreadable = 0;
    engine::LogCapture quiet; // thousands of expected warnings
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        // Also drops the side key of the previous round, so the next small unreadable value is
        // number 1 again, the only number KeptValue looks at.
        engine::PlayerPrefs::DeleteAll();
        // The date has to be set again after DeleteAll. With today's date in the store, the load
        // brings in no daily reset that could blur the result.
        engine::PlayerPrefs::SetInt(DataManager::CUR_DAY_KEY, 121);
        engine::PlayerPrefs::SetInt(DataManager::CUR_YEAR_KEY, 2026);
        // Written straight under the hashed key, because going through CryptoPrefs would encrypt
        // the damaged text once more.
        engine::PlayerPrefs::SetString(name, s.stored);
        dm()->LoadSaveGameData();
        const GameSaveData& got = dm()->saveData;
        for (int id : free)
            ASSERT_NE(std::find(got.unlockCharacter.begin(), got.unlockCharacter.end(), id),
                      got.unlockCharacter.end());
        // Taking the notice removes it, so one that is still pending afterwards would be a second
        // one for the same load.
        bool notice = dm()->TakePendingNotice().has_value();
        EXPECT_FALSE(dm()->HasPendingNotice()) << "one notice";
        if (notice) {
            ++unreadable;
            EXPECT_EQ(KeptValue(dir, s.stored.size()), s.stored) << "the bad value is kept as it was";
            // DeleteAll empties the store, not the folder. The side file must go as well, or a
            // later large value could be compared with this one.
            fs::remove(dir + "/" + DataManager::UNREADABLE_FILE_PREFIX + "1.txt");
        } else {
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(DataManager::UNREADABLE_PREFIX) + "1"));
        }
        if (s.expect == Sample::UNREADABLE) {
            EXPECT_TRUE(notice);
        }
        if (s.expect == Sample::READABLE) {
            EXPECT_FALSE(notice);
        }
        // The game runs on: the record is written at the end of the frame like any other.
        dm()->SaveGameData();
        EXPECT_TRUE(CryptoPrefs::Read(DataManager::SAVE_KEY).text);
        // The capture lives as long as the loop, so its lines are dropped after each round to keep
        // them from piling up.
        quiet.Clear();
    }
    std::printf("[ corrupt  ] %zu stored values loaded, %d unreadable and kept aside\n", samples.size(),
                unreadable);
    // A floor on the count: without it, a loader that accepted nearly everything could still pass
    // all the samples marked EITHER.
    EXPECT_GT(unreadable, 500);
}

TEST_F(SaveCorruptionTest, ADozenDamagedValuesThroughTheRealBinary) {
    std::vector<Sample> samples = Generate();
    // An even spread over every kind, the big ones included.
    std::vector<Sample> dozen;
    for (size_t i = 0; dozen.size() < 9; i += samples.size() / 9)
        if (samples[i].expect != Sample::READABLE) dozen.push_back(samples[i]);
    // Counted from the end of Generate's list: the megabyte stored as is, the megabyte of JSON,
    // and the JSON nested 10000 deep. New samples added at the end there would shift this choice.
    dozen.push_back(samples[samples.size() - 1]);
    dozen.push_back(samples[samples.size() - 2]);
    dozen.push_back(samples[samples.size() - 5]);
    const std::string name = CryptoPrefs::GetHash(DataManager::SAVE_KEY);
    for (size_t i = 0; i < dozen.size(); ++i) {
        const Sample& s = dozen[i];
        SCOPED_TRACE(s.what);
        // Each sample gets its own folder, so no record or kept value from an earlier run can be
        // found.
        std::string data = dir + "/run" + std::to_string(i);
        {
            // The inner scope closes this store before the binary opens the same folder.
            engine::PreferenceStore store(data);
            store.SetString(name, s.stored);
            ASSERT_TRUE(store.Save());
        }
        // The dummy SDL drivers need no display or sound device. The echo reports the exit status,
        // which Shell itself does not return.
        std::string boot = Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " VAELORIA_BINARY
                                 " --headless --frames 90 --data-dir " +
                                 data + "; echo \"exit=$?\"");
        EXPECT_NE(boot.find("exit=0"), std::string::npos) << boot.substr(0, 2000);
        EXPECT_NE(boot.find("[Boot] TournamentManager.DoInitalize"), std::string::npos) << "the boot went on";
        bool unreadable = boot.find("could not be read") != std::string::npos;
        EXPECT_LE(Occurrences(boot, "could not be read"), 1) << "one notice";
        // Shell merges stderr into its result, so the dump sends stderr away first; a single log
        // line in front would make the JSON unparsable.
        std::string dump = Shell(VAELORIA_BINARY " --save-dump --data-dir " + data + " 2>/dev/null");
        // With exceptions turned off, bad output gives a discarded value, which the next check
        // reports together with the text.
        nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
        ASSERT_TRUE(j.is_object()) << dump.substr(0, 500);
        EXPECT_EQ(j["save_status"], "ok") << "the game wrote a whole record again";
        // For samples that may go either way the boot's own message decides. For those known to be
        // unreadable the kept copy is required even if the message is absent.
        if (unreadable || s.expect == Sample::UNREADABLE) {
            if (s.stored.size() <= DataManager::KEEP_IN_STORE_MAX) {
                ASSERT_TRUE(j["prefs"].contains("SAVE_GAME_DATA.unreadable.1"));
                EXPECT_TRUE(j["prefs"]["SAVE_GAME_DATA.unreadable.1"] == s.stored) << "kept as it was";
            } else {
                EXPECT_EQ(KeptValue(data, s.stored.size()), s.stored) << "kept in a file of its own";
                // The kept value can be a megabyte, so a store file under 64 KiB shows that no
                // copy stayed inside.
                EXPECT_LT(fs::file_size(data + "/prefs.json"), 64u * 1024) << "and out of the store";
            }
        }
    }
}

// Takes one folder through a normal run, a dump and a run on a ruined store file, then tries two
// folders that cannot be used. The first steps build on each other: the dump reads what the boot
// left behind.
TEST_F(SaveCorruptionTest, TheBinaryKeepsProgressDumpsItAndRefusesAFolderItCannotWrite) {
    std::string data = dir + "/game";
    GameSaveData s;
    s.InitData();
    s.money = 4242;
    {
        engine::PreferenceStore store(data);
        store.SetString(CryptoPrefs::GetHash(DataManager::SAVE_KEY), CryptoPrefs::Encrypt(s.ToJson()));
        store.SetInt("MusicOn", 0);
        ASSERT_TRUE(store.Save());
    }
    std::string boot =
        Shell(VAELORIA_BINARY " --headless --frames 60 --data-dir " + data + "; echo \"exit=$?\"");
    EXPECT_NE(boot.find("exit=0"), std::string::npos);
    EXPECT_EQ(boot.find("could not be read"), std::string::npos);
    std::string dump = Shell(VAELORIA_BINARY " --save-dump --data-dir " + data + " 2>/dev/null");
    nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "stdout holds the JSON object and nothing else: " << dump;
    EXPECT_EQ(j["save"]["money"], 4242);
    EXPECT_EQ(j["prefs"]["MusicOn"], 0);
    // The store was seeded with the record and MusicOn only, so this key must have been written
    // during the run.
    EXPECT_TRUE(j["prefs"].contains("CurDay"));

    // A damaged store file: set aside, one line about it for the whole boot.
    { std::ofstream(data + "/prefs.json") << "not ours"; }
    // Removes the older generations as well; otherwise the store could recover from one of them
    // and would have no reason to reset to defaults.
    fs::remove(data + "/prefs.json.1");
    fs::remove(data + "/prefs.json.2");
    boot = Shell(VAELORIA_BINARY " --headless --frames 60 --data-dir " + data + "; echo \"exit=$?\"");
    EXPECT_NE(boot.find("exit=0"), std::string::npos);
    EXPECT_EQ(Occurrences(boot, "reset to defaults"), 1) << boot.substr(0, 3000);

    // A data folder that is a file, and one under a folder we may not write.
    std::string file = dir + "/plain-file";
    { std::ofstream(file) << "x"; }
    std::string refused =
        Shell(VAELORIA_BINARY " --headless --frames 1 --data-dir " + file + "; echo \"exit=$?\"");
    EXPECT_NE(refused.find("exit=2"), std::string::npos) << refused;
    EXPECT_NE(refused.find("cannot be used"), std::string::npos);
    // Linux lets nobody create a folder under /proc, not even root, so this case also holds where
    // the tests run with full rights.
    refused = Shell(VAELORIA_BINARY " --headless --frames 1 --data-dir /proc/vaeloria; echo \"exit=$?\"");
    EXPECT_NE(refused.find("exit=2"), std::string::npos) << refused;
}
