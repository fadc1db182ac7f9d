/*
 * Puts a key-value store of ints, floats and strings through crashes, damaged files and failing
 * writes, using real files in a folder private to each test. The store keeps the newest values in
 * prefs.json and two older generations in .1 and .2; loading takes the newest good one and renames
 * a damaged file aside. Tests build generations with short-lived stores, damage files behind the
 * store's back, then open a new store to see what it makes of them. Disk errors come from a fault
 * hook that is global, so it must be cleared before disk work that should succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are, since damaged files are compared byte for byte. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Overwrites in place, with none of the store's temp-and-rename steps, so it can leave any damage
// it likes. The temporary stream closes at the end of the statement, so the next line already sees
// the full file; the folder must exist.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store file around `compactBody` (key-sorted, compact) with its correct checksum.
std::string WithChecksum(const std::string& body) {
    // Parsing and dumping puts the text in one fixed form, keys sorted and no spaces, and the
    // checksum is taken over exactly those bytes.
    const std::string compactBody = nlohmann::json::parse(body).dump();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(compactBody.data(), compactBody.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static constexpr char HEX[] = "0123456789abcdef";
        // High half first: the byte 0xa7 gives 'a', then '7'.
        hex.push_back(HEX[digest[i] >> 4]);
        hex.push_back(HEX[digest[i] & 15]);
    }
    // The closing brace is cut off and the checksum added as the last member: {"a":1} becomes
    // {"a":1,"checksum":"..."}. The comma means the body needs at least one member.
    return compactBody.substr(0, compactBody.size() - 1) + ",\"checksum\":\"" + hex + "\"}";
}

struct PreferenceStoreTest : ::testing::Test {
    Engine engine;
    std::string dir;
    std::string main;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // Test name and process id together keep tests running side by side out of each other's
        // folders. The folder is not created here; the first save does that.
        dir = ::testing::TempDir() + "vaeloria_prefs_" + name + "_" + std::to_string(::getpid());
        fs::remove_all(dir);
        main = dir + "/prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves one generation holding coins = `coins`.
    void SaveCoins(int64_t coins) {
        PreferenceStore store(dir);
        store.SetInt("coins", coins);
        // A failed ASSERT leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_TRUE(store.Save());
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> CorruptFiles() const {
        std::vector<std::string> names;
        for (const std::string& n : Files()) {
            if (n.find(".corrupt-") != std::string::npos) names.push_back(n);
        }
        return names;
    }
    // The coins held by one file of the folder, opened on its own in a scratch folder.
    int64_t CoinsIn(const std::string& file) {
        std::string scratch = dir + "_scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        // Copied under the live name with no backups beside it, so the store cannot fall back to
        // another generation, and a damaged file is set aside in the scratch folder, not in the
        // one under test.
        fs::copy_file(file, scratch + "/prefs.json");
        PreferenceStore store(scratch);
        // -1 stands for both an unreadable file and one without the key, so tests must not save -1
        // as a real value.
        int64_t coins = store.loadReport().recovered ? -1 : store.GetInt("coins", -1);
        fs::remove_all(scratch);
        return coins;
    }
};
} // namespace

TEST_F(PreferenceStoreTest, AllTypesRoundTripThroughANewStore) {
    {
        PreferenceStore store(dir);
        EXPECT_FALSE(store.loadReport().recovered) << "a first run is not a recovery";
        store.SetInt("coins", 1234);
        store.SetInt("negative", -7);
        // The limits show that integers do not pass through a double, which would round 2^63 - 1
        // up to 2^63.
        store.SetInt("big", std::numeric_limits<int64_t>::max());
        store.SetInt("small", std::numeric_limits<int64_t>::min());
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", -3.4028235e38f);
        store.SetString("name", "Kaz \"the\" Brave\n\xc3\xa9\xe2\x98\x85");
        store.SetString("empty", "");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    PreferenceStore store(dir);
    EXPECT_FALSE(store.loadReport().recovered);
    EXPECT_TRUE(store.loadReport().message.empty());
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_EQ(store.GetInt("negative"), -7);
    EXPECT_EQ(store.GetInt("big"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(store.GetInt("small"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store.GetFloat("volume"), 0.1f) << "floats come back bit-exact";
    EXPECT_EQ(store.GetFloat("tiny"), -3.4028235e38f);
    EXPECT_EQ(store.GetString("name"), "Kaz \"the\" Brave\n\xc3\xa9\xe2\x98\x85");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
}

TEST_F(PreferenceStoreTest, CrashBeforeTheRenameLosesNothingAndTheTempIsRemoved) {
    SaveCoins(100);
    // A save of 200 that died mid-write: half a file in each temp slot, the main file untouched.
    std::string full = ReadAll(main);
    WriteAll(main + ".tmp", full.substr(0, full.size() / 2));
    WriteAll(main + ".1.tmp", full.substr(0, full.size() / 3));
    {
        LogCapture log;
        PreferenceStore store(dir);
        EXPECT_FALSE(store.loadReport().recovered);
        EXPECT_EQ(store.GetInt("coins"), 100);
        EXPECT_FALSE(fs::exists(main + ".tmp")) << "the scratch file of an unfinished save is cleaned up";
        EXPECT_FALSE(fs::exists(main + ".1.tmp"));
        EXPECT_TRUE(log.Contains("removed 'prefs.json.tmp' left by an unfinished save"));
        store.SetInt("coins", 300);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(dir).GetInt("coins"), 300);
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(PreferenceStoreTest, AFailedBackupWriteStopsTheSaveAndKeepsTheMainFile) {
    SaveCoins(100);
    SaveCoins(200); // main 200, .1 100
    PreferenceStore store(dir);
    store.SetInt("coins", 300);
    // The hook's result is an errno value that makes the step fail, and 0 lets it go ahead. Only
    // opening the backup's temp file fails here, so an untouched main file shows that the backup
    // is made first.
    FileSystem::SetFaultHook([&](FileSystem::Step step, const std::string& path) {
        return step == FileSystem::Step::OPENED && path == main + ".1.tmp" ? ENOSPC : 0;
    });
    LogCapture log;
    EXPECT_FALSE(store.Save());
    FileSystem::SetFaultHook(nullptr);
    EXPECT_TRUE(log.Contains("could not keep a backup"));
    EXPECT_EQ(CoinsIn(main), 200) << "the main file was not replaced while it was the only recent copy";
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(CoinsIn(main), 300);
    EXPECT_EQ(CoinsIn(main + ".1"), 200);
}

TEST_F(PreferenceStoreTest, RenamesAndANewFolderAreSyncedIntoTheirFolder) {
    std::vector<std::string> synced;
    FileSystem::SetFaultHook([&](FileSystem::Step step, const std::string& path) {
        if (step == FileSystem::Step::BEFORE_FOLDER_SYNC) synced.push_back(path);
        return 0;
    });
    SaveCoins(1); // creates the folder: its parent is synced
    EXPECT_NE(std::find(synced.begin(), synced.end(), fs::path(dir).parent_path().string()), synced.end());
    SaveCoins(2);
    SaveCoins(3); // shifts .1 to .2 by a rename
    // Syncs from the saves are dropped, so what remains is the single rename made while loading
    // the damaged file.
    synced.clear();
    WriteAll(main, "damaged");
    { PreferenceStore store(dir); } // sets the damaged file aside by a rename
    FileSystem::SetFaultHook(nullptr);
    EXPECT_EQ(synced, std::vector<std::string>{dir});
}

TEST_F(PreferenceStoreTest, AStoredFloatPastAFloatsRangeIsSkippedNotTurnedIntoNull) {
    fs::create_directories(dir);
    // A file of ours, checksum and all, holding a number no float can carry.
    WriteAll(main,
             WithChecksum(R"({"floats":{"huge":1e39,"ok":0.5},"format":1,"ints":{"coins":5},"strings":{}})"));
    LogCapture log;
    PreferenceStore store(dir);
    // The checksum matches, so the file counts as good and just the one entry is dropped: 1e39 is
    // above the largest float, about 3.4e38, and would become infinity, which the JSON library
    // writes as null.
    EXPECT_FALSE(store.loadReport().recovered);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(store.GetFloat("ok"), 0.5f);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(log.Contains("skipped float 'huge'"));
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(main).find("null"), std::string::npos) << "the next save writes no null";
    EXPECT_FALSE(PreferenceStore(dir).loadReport().recovered);
}

TEST_F(PreferenceStoreTest, BackgroundWritesKeepTheOrderAndTheNewestValue) {
    PreferenceStore store(dir);
    for (int i = 1; i <= 50; ++i) {
        store.SetInt("coins", i);
        store.SaveInBackground();
    }
    // Clean as soon as the values are handed over, before the writes are known to have succeeded;
    // a failure sets it dirty again, as checked below.
    EXPECT_FALSE(store.dirty());
    store.WaitForWrites();
    EXPECT_EQ(store.TakeWriteFailures(), 0);
    EXPECT_EQ(CoinsIn(main), 50);
    if (fs::exists(main + ".1")) { // records still waiting are replaced by newer ones, so there may be none
        EXPECT_LT(CoinsIn(main + ".1"), 50) << "an older record, never a newer one, sits in the backup";
    }

    FileSystem::SetFaultHook([](FileSystem::Step step, const std::string&) {
        return step == FileSystem::Step::BEFORE_FSYNC ? EIO : 0;
    });
    store.SetInt("coins", 51);
    store.SaveInBackground();
    // Has to come before the hook is cleared, or the write could reach its fsync after the fault
    // is gone and succeed.
    store.WaitForWrites();
    FileSystem::SetFaultHook(nullptr);
    EXPECT_EQ(store.TakeWriteFailures(), 1);
    EXPECT_TRUE(store.dirty()) << "a failed background write leaves the values to be saved again";
    EXPECT_EQ(CoinsIn(main), 50);
    store.SaveInBackground();
    store.WaitForWrites();
    EXPECT_EQ(CoinsIn(main), 51);
}

// One way to spoil a file: apply gets the bytes of a good save and returns different ones, and
// name labels the case in failure output.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};

TEST_F(PreferenceStoreTest, DamagedMainIsSetAsideAndTheBackupUsed) {
    // The last two stay valid JSON of unchanged length, so a parser alone would accept them. The
    // garbage case passes its length, 10, because the text starts with a zero byte that would
    // otherwise end it at once.
    const Damage damages[] = {
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not json", [](const std::string&) { return std::string("\x00\xff garbage", 10); }},
        {"edited value",
         [](const std::string& s) {
             std::string e = s;
             // Twelve characters are swapped for twelve. It relies on the saved text having a
             // space after the colon; if nothing matched, replace would throw.
             e.replace(e.find("\"coins\": 200"), 12, "\"coins\": 999");
             return e;
         }},
        {"checksum removed",
         [](const std::string& s) {
             std::string e = s;
             e.replace(e.find("\"checksum\""), 10, "\"checksun\"");
             return e;
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Files set aside by the previous case would upset the count of exactly one below.
        fs::remove_all(dir);
        SaveCoins(100);
        SaveCoins(200); // prefs.json = 200, prefs.json.1 = 100
        std::string damaged = damage.apply(ReadAll(main));
        ASSERT_NE(damaged, ReadAll(main));
        WriteAll(main, damaged);

        PreferenceStore store(dir);
        EXPECT_TRUE(store.loadReport().recovered);
        EXPECT_FALSE(store.loadReport().message.empty());
        EXPECT_EQ(store.GetInt("coins"), 100) << "the newest good generation wins";
        EXPECT_TRUE(store.dirty()) << "the main file is behind and should be saved again";
        std::vector<std::string> corrupt = CorruptFiles();
        ASSERT_EQ(corrupt.size(), 1u);
        EXPECT_EQ(corrupt[0].rfind("prefs.json.corrupt-", 0), 0u) << corrupt[0];
        EXPECT_EQ(ReadAll(dir + "/" + corrupt[0]), damaged) << "set aside byte for byte, never deleted";
        // The damaged file was renamed, not copied, so there is no main file until the next save.
        EXPECT_FALSE(fs::exists(main));

        // Saving again writes a good main and leaves the set-aside file alone.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(CorruptFiles(), corrupt);
        EXPECT_FALSE(PreferenceStore(dir).loadReport().recovered);
    }
}

TEST_F(PreferenceStoreTest, DamageTwiceInOneSecondKeepsBothCopies) {
    SaveCoins(1);
    SaveCoins(2);
    // Both loads normally fall within one second, so a set-aside name built from the time alone
    // would clash and the second rename would replace the first copy.
    for (const char* torn : {"first torn copy", "second torn copy"}) {
        WriteAll(main, torn);
        PreferenceStore store(dir);
        EXPECT_TRUE(store.loadReport().recovered);
        ASSERT_TRUE(store.Save());
    }
    std::vector<std::string> corrupt = CorruptFiles();
    ASSERT_EQ(corrupt.size(), 2u);
    std::vector<std::string> contents = {ReadAll(dir + "/" + corrupt[0]), ReadAll(dir + "/" + corrupt[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first torn copy", "second torn copy"}));
}

TEST_F(PreferenceStoreTest, EveryGenerationDamagedGivesDefaultsAndKeepsEveryFile) {
    SaveCoins(1);
    SaveCoins(2);
    SaveCoins(3);
    // Each file gets an unclosed object with its own suffix in it, so none of them parses.
    for (const char* suffix : {"", ".1", ".2"})
        WriteAll(main + suffix, std::string("{\"torn\":") + suffix);

    LogCapture capture;
    PreferenceStore store(dir);
    EXPECT_TRUE(store.loadReport().recovered);
    EXPECT_NE(store.loadReport().message.find("reset"), std::string::npos) << store.loadReport().message;
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 42), 42);
    EXPECT_EQ(CorruptFiles().size(), 3u);
    EXPECT_EQ(Files().size(), 3u) << "nothing deleted, nothing left under a live name";
    EXPECT_TRUE(capture.Contains("reset"));
}

TEST_F(PreferenceStoreTest, SavesKeepTwoBackupGenerations) {
    // Each save moves .1 to .2 and the main file to .1, so after the fourth the files hold 4, 3
    // and 2 and the 1 is gone.
    for (int64_t coins : {1, 2, 3, 4})
        SaveCoins(coins);
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.1", "prefs.json.2"}));
    EXPECT_EQ(CoinsIn(main), 4);
    EXPECT_EQ(CoinsIn(main + ".1"), 3);
    EXPECT_EQ(CoinsIn(main + ".2"), 2);

    // Saving unchanged values is a no-op, so repeated saves do not push good generations out.
    PreferenceStore store(dir);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(CoinsIn(main + ".1"), 3);
    EXPECT_EQ(CoinsIn(main + ".2"), 2);
}

TEST_F(PreferenceStoreTest, DamagedBackupIsSetAsideInsteadOfRotated) {
    SaveCoins(1);
    SaveCoins(2); // .1 = 1
    WriteAll(main + ".1", "torn");
    SaveCoins(3); // main is good, so it loads without looking at .1; the save rotates
    EXPECT_EQ(CorruptFiles().size(), 1u);
    EXPECT_EQ(CoinsIn(main + ".1"), 2);
    EXPECT_FALSE(fs::exists(main + ".2")) << "a damaged generation is never passed down";
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterSave) {
    {
        PreferenceStore store(dir);
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "three");
        store.DeleteKey("b");
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(dir);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(dir);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, WrongTypeReadGivesTheDefaultAndLogsOncePerKey) {
    PreferenceStore store(dir);
    store.SetString("name", "Rin");
    store.SetInt("coins", 10);
    LogCapture capture;
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetInt("name", 8), 8);
    EXPECT_EQ(store.GetFloat("name", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    // Three wrong reads of 'name', two as int and one as float, share a line: the key counts, not
    // the type asked for.
    EXPECT_EQ(capture.Lines().size(), 2u) << "one line for 'name', one for 'coins'";
    EXPECT_TRUE(capture.Contains("'name'"));
    EXPECT_EQ(store.GetString("name"), "Rin") << "the stored value is untouched";

    // Setting a key to another type replaces it, and a later mismatch is reported afresh.
    store.SetInt("name", 3);
    EXPECT_EQ(store.GetInt("name"), 3);
    EXPECT_EQ(store.GetString("name", "x"), "x");
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(PreferenceStoreTest, BadInputIsRefusedWithALogLine) {
    PreferenceStore store(dir);
    LogCapture capture;
    store.SetInt("", 1);
    // JSON has no number for NaN or infinity, so they are refused when set and not at the save.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_FALSE(store.HasKey("nan"));
    EXPECT_FALSE(store.HasKey("inf"));
    EXPECT_EQ(capture.Lines().size(), 3u);

    // Invalid UTF-8 cannot break a save.
    store.SetString("bytes", "\xff\xfe ok");
    ASSERT_TRUE(store.Save());
    EXPECT_NE(PreferenceStore(dir).GetString("bytes").find(" ok"), std::string::npos);
}

TEST_F(PreferenceStoreTest, UnwritableFolderKeepsTheValuesInMemory) {
    fs::create_directories(dir);
    WriteAll(dir + "/blocker", "a file where the folder should be");
    // A path that runs through a regular file cannot become a folder, whatever rights the test
    // runs with, so this also fails for root.
    PreferenceStore store(dir + "/blocker/prefs");
    store.SetInt("coins", 5);
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(capture.Lines().empty());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadAll(dir + "/blocker"), "a file where the folder should be");
}

TEST_F(PreferenceStoreTest, PlayerPrefsFacadeSavesAndReopens) {
    PlayerPrefs::UseFolder(dir);
    PlayerPrefs::SetInt("wins", 3);
    PlayerPrefs::SetFloat("music", 0.25f);
    PlayerPrefs::SetString("fighter", "Rin");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Opens the folder anew, so the reads below come from the file and not from values still in
    // memory.
    PlayerPrefs::UseFolder(dir); // as on the next launch
    EXPECT_FALSE(PlayerPrefs::loadReport().recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("fighter"), "Rin");
    PlayerPrefs::DeleteKey("wins");
    EXPECT_FALSE(PlayerPrefs::HasKey("wins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("fighter"));
    EXPECT_EQ(PlayerPrefs::Store().folder(), dir);
    PlayerPrefs::UseFolder("");
}
