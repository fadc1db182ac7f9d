// The save record's life: a new game, loading, the daily reset, the end-of-frame write, recovery from
// unreadable values and failed writes; against the shipped tables and the real file system.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "tests/game/data/DataManagerTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Works out the expected starting fighters from the loaded table, so the tests follow changes to
// the prices. A price of 0 is not enough, because announced fighters are marked by their price
// type. The ids keep the table's order, which matters where whole lists are compared. The warrior
// table must be loaded first.
std::vector<int> FreeFighters() {
    std::vector<int> ids;
    for (const auto& r : ConfigDataManager::configWarrior->records)
        if (r.unlock_price == 0 && r.price_type != PriceType::COMMING_SOON) ids.push_back(r.id);
    return ids;
}

// Counts log lines and not occurrences, so a line that contains the fragment twice counts once.
int Count(const engine::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& l : log.Lines())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

using DataManagerTest = SaveTest;
} // namespace

// With an empty store the manager builds a new record, marks it dirty and stores today's date. The
// day is counted from 1 January as day 1: in 2026 the first four months have 31 + 28 + 31 + 30 =
// 120 days, so 1 May is 121.
TEST_F(DataManagerTest, FirstRunStartsANewGameWithTheFreeFightersAndStoresToday) {
    engine::PlayerPrefs::DeleteAll();
    dm()->LoadSaveGameData();
    const GameSaveData& s = dm()->saveData;
    EXPECT_EQ(s.unlockCharacter, FreeFighters());
    EXPECT_FALSE(s.unlockCharacter.empty());
    EXPECT_EQ(s.codeVersion, 2);
    EXPECT_EQ(s.bossData, BossData(0, 0));
    EXPECT_EQ(s.lastLogin, "0001-01-01T00:00:00");
    EXPECT_TRUE(dm()->dirty()) << "the new game is written at the end of the boot frame";
    EXPECT_FALSE(dm()->HasPendingNotice()) << "a first run is no news for the player";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurDay"), 121); // 1 May 2026
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurYear"), 2026);

    Frame();
    Relaunch();
    EXPECT_EQ(dm()->saveData, s);
}

// Saving must depend on a load having happened. A manager that was merely created holds an empty
// record, and writing it would replace the player's 900 with nothing.
TEST_F(DataManagerTest, AManagerThatNeverLoadedTheSaveNeverWritesOverIt) {
    GameSaveData s;
    s.InitData();
    s.money = 900;
    StoreRecord(s);
    // The stored record is put on disk and the folder opened again, so a dirty store further down
    // can only come from the bare manager.
    DataManager::FlushSaves();
    engine::PlayerPrefs::UseFolder(dir);
    // A simulation's bare manager: an empty record that a boss win marks dirty.
    DataManager* bare = engine::GameObject::Create("bare")->AddComponent<DataManager>();
    bare->saveData.bossData.bossDamaged = 100;
    bare->SetDirty();
    // Both ways to a write are tried, the direct call here and the end-of-frame one that follows
    // SetDirty.
    bare->SaveGameData();
    Frame();
    EXPECT_FALSE(engine::PlayerPrefs::Store().dirty());
    Relaunch();
    EXPECT_EQ(dm()->money(), 900);
}

// The key names are the save format. A renamed key would make the member look missing in existing
// saves, and it would fall back to its starting value without any error.
TEST_F(DataManagerTest, TheRecordIsWrittenWithTheExactKeysAndReadBackWhole) {
    GameSaveData s;
    s.InitData();
    s.money = 4321;
    s.power = 9;
    s.bossData = BossData(2, 1800);
    s.lastLogin = "2026-04-30T08:15:00Z";
    s.warriorTried = true;
    s.ratingCounter = 5;
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the text and thereby the order of the first two members.
    EXPECT_EQ(s.ToJson().rfind("{\"codeVersion\":2,\"unlockCharacter\":[11000000,12000000,", 0), 0u);
    for (const char* key :
         {"\"power\":9", "\"money\":4321", "\"rewardVideoView\":0", "\"challengesID\":0",
          "\"totalPlayMatch\":0", "\"totalWinMatch\":0", "\"bossData\":{\"bossID\":2,\"bossDamaged\":1800}",
          "\"lastHeroChoose\":0", "\"totalLoginDay\":0", "\"lastLoginDate\":0",
          "\"lastLogin\":\"2026-04-30T08:15:00Z\"", "\"warriorTried\":true", "\"ratingCounter\":5"})
        EXPECT_NE(s.ToJson().find(key), std::string::npos) << key;
    StoreRecord(s);
    Relaunch();
    EXPECT_EQ(dm()->saveData, s);
}

// Members are judged one by one: a bad one falls back to its starting value and is logged, while
// good neighbours such as challengesID are kept. The record as a whole still counts as readable,
// so no backup is used.
TEST_F(DataManagerTest, MissingMembersKeepTheConstructorValuesAndWrongTypesAreLogged) {
    engine::LogCapture log;
    // No money, no bossData, no list; a string where an int belongs, a number past an int, a bad date, an
    // unknown key and a list holding one bad entry.
    StoreJson(R"({"codeVersion":2,"power":"lots","challengesID":3,"totalPlayMatch":99999999999,)"
              R"("lastLogin":"yesterday","unknownThing":{"a":1},"warriorTried":1,)"
              R"("unlockCharacter":[19000000,"x",20000000]})");
    Relaunch();
    const GameSaveData& s = dm()->saveData;
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.challengesID, 3);
    EXPECT_EQ(s.power, 0);
    // 99999999999 is larger than the 2147483647 an int can hold, so it is refused and not cut down
    // to some other number.
    EXPECT_EQ(s.totalPlayMatch, 0);
    EXPECT_EQ(s.lastLogin, GameSaveData::ZERO_DATE);
    // The number 1 is not accepted in place of true.
    EXPECT_FALSE(s.warriorTried);
    EXPECT_EQ(s.bossData, BossData(0, 0));
    // The owned fighters stay, the free ones join at the end.
    std::vector<int> expected = {19000000, 20000000};
    // Loading adds the free fighters that are missing from the list behind the stored ones. The
    // bad entry "x" is dropped without losing the ids on either side of it.
    for (int id : FreeFighters())
        expected.push_back(id);
    EXPECT_EQ(s.unlockCharacter, expected);
    for (const char* key :
         {"'power'", "'totalPlayMatch'", "'lastLogin'", "'warriorTried'", "'unlockCharacter'"})
        EXPECT_EQ(Count(log, key), 1) << key;
    EXPECT_FALSE(dm()->HasPendingNotice()) << "a readable record with a bad member is no recovery";
    // The load has changed the record by adding fighters, so the end of this frame writes it, and
    // the stored text can be checked for what was carried over.
    Frame();
    std::string written = *CryptoPrefs::Read(DataManager::SAVE_KEY).text;
    EXPECT_EQ(written.find("unknownThing"), std::string::npos) << "unknown keys are not written back";
}

// Ownership does not depend on today's prices: the list in the save is kept in its order and only
// added to.
TEST_F(DataManagerTest, AFighterNoLongerFreeStaysOwnedAndANewlyFreeOneJoins) {
    GameSaveData s;
    s.unlockCharacter = {11100000, 11000000}; // 11100000 is paid now; the other free ones are missing
    StoreRecord(s);
    Relaunch();
    const auto& owned = dm()->saveData.unlockCharacter;
    ASSERT_GE(owned.size(), 2u);
    EXPECT_EQ(owned[0], 11100000);
    EXPECT_EQ(owned[1], 11000000);
    // The 1 is the paid fighter, which is not in the free list. The other stored id is a free one
    // and already counted there, so listing it again would make the total one too high.
    EXPECT_EQ(owned.size(), 1 + FreeFighters().size()) << "no free fighter is listed twice";
}

// The counters are reset when today is later than the stored date, comparing the year first and
// the day number second. The day number alone is not enough, since it falls from 365 or 366 to 1
// at the turn of the year. A date that lies in the future, after the clock was set back, causes no
// reset.
TEST_F(DataManagerTest, ANewDayResetsTheDailyCountersAcrossTheYearEnd) {
    struct Case {
        const char* name;
        int storedDay;
        int storedYear; // 0: a save from before the year was stored
        int y, m, d;    // today
        bool reset;
    };
    // 2 May 2026 is day 122, so a stored 120 resets while 122 and 130 do not. 1 February is day
    // 32: a stored day 10 of 2025 resets because the year is later, although the same day 10
    // stored for 2027 does not.
    const Case cases[] = {
        {"next day", 120, 2026, 2026, 5, 2, true},
        {"same day", 122, 2026, 2026, 5, 2, false},
        {"an earlier day (clock set back)", 130, 2026, 2026, 5, 2, false},
        {"365 to 1 January", 365, 2025, 2026, 1, 1, true},
        {"31 December of a leap year to 1 January", 366, 2024, 2025, 1, 1, true},
        {"a later year, a larger day number", 10, 2025, 2026, 2, 1, true},
        {"an earlier year (clock set back)", 10, 2027, 2026, 2, 1, false},
        {"no stored year, 365 to day 1", 365, 0, 2026, 1, 1, true},
        {"no stored year, same day", 32, 0, 2026, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSaveData s;
        s.InitData();
        // Two daily members and one lasting member get values that differ from a new record, so a
        // reset that clears too little or too much is noticed.
        s.warriorTried = true;
        s.rewardVideoView = 3;
        s.money = 777;
        StoreRecord(s);
        engine::PlayerPrefs::SetInt("CurDay", c.storedDay);
        // The key has to be deleted and not just left alone, because an earlier case may have
        // stored a year.
        if (c.storedYear)
            engine::PlayerPrefs::SetInt("CurYear", c.storedYear);
        else
            engine::PlayerPrefs::DeleteKey("CurYear");
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Noon is far from midnight on both sides, so a shift of an hour or so cannot move the
        // test to another date.
        now = LocalNoon(c.y, c.m, c.d);
        Relaunch();
        EXPECT_EQ(dm()->saveData.warriorTried, !c.reset);
        EXPECT_EQ(dm()->saveData.rewardVideoView, c.reset ? 0 : 3);
        EXPECT_EQ(dm()->saveData.money, 777);
        if (c.reset) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("CurYear"), c.y);
            // The reset saves at once: the next launch sees it even if this one dies now.
            DataManager::FlushSaves();
            engine::PlayerPrefs::UseFolder(dir);
            // Two negations cancel out here: the check demands that the reset flag is found in the
            // text read back from disk.
            EXPECT_FALSE(CryptoPrefs::Read(DataManager::SAVE_KEY).text->find("\"warriorTried\":false") ==
                         std::string::npos);
        } else {
            // With the clock set back the later day stays stored, so moving the clock back and
            // forth does not earn a second reset.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("CurDay"), c.storedDay);
        }
    }
}

TEST_F(DataManagerTest, TwoChangesInOneFrameGiveOneWrite) {
    dm()->LoadSaveGameData();
    // The new game marks the record dirty, and that write must be out of the way before counting
    // begins.
    Frame(); // the boot frame's write
    int writes = 0;
    const std::string mainTemp = engine::PlayerPrefs::Store().path() + engine::FileSystem::TEMP_SUFFIX;
    // The fault hook serves as a counter here: returning 0 lets the step go on without an error.
    // Just the opening of the main file's temporary file is counted, so writes to other paths do
    // not disturb the result.
    engine::FileSystem::SetFaultHook([&](engine::FileSystem::Step step, const std::string& path) {
        if (step == engine::FileSystem::Step::OPENED && path == mainTemp) ++writes;
        return 0;
    });
    dm()->AddKroni(500);
    dm()->UnlockNewCharacter(0, 19000000);
    Frame();
    EXPECT_EQ(writes, 1);
    Frame();
    EXPECT_EQ(writes, 1) << "a frame with no change writes nothing";
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    engine::FileSystem::SetFaultHook(nullptr);
    Relaunch();
    EXPECT_EQ(dm()->money(), 500);
    EXPECT_TRUE(dm()->IsUnlockCharacter(19000000));
}

// Covers recovery when the current value is damaged: the damaged text is kept under a numbered
// key, the newest backup that can be read becomes the record, and the player gets one notice. The
// two backups hold different amounts, so the result shows which one was picked.
TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsideAndTheNewestReadableBackupIsUsed) {
    GameSaveData older;
    older.InitData();
    older.money = 100;
    StoreRecord(older);
    GameSaveData newer = older;
    newer.money = 200;
    StoreRecord(newer);                       // .1 holds the 100 save now
    StoreRaw("bm90IG91ciBzYXZlIGF0IGFsbA=="); // then the value is damaged: .1 = 200, .2 = 100
    engine::LogCapture log;
    Relaunch();
    EXPECT_EQ(dm()->money(), 200) << "the newest readable generation";
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataManager::UNREADABLE_PREFIX) + "1"),
              "bm90IG91ciBzYXZlIGF0IGFsbA==");
    ASSERT_TRUE(dm()->HasPendingNotice());
    // Taking the notice also clears it, which is why the next check finds none.
    EXPECT_NE(dm()->TakePendingNotice()->find("previous save was restored"), std::string::npos);
    EXPECT_FALSE(dm()->HasPendingNotice()) << "the player is told once";
    EXPECT_EQ(Count(log, "previous save was restored"), 1);
    // This frame writes the restored record as the current value, so the following launch finds a
    // readable save and has nothing to report.
    Frame();
    Relaunch();
    EXPECT_EQ(dm()->money(), 200);
    EXPECT_FALSE(dm()->HasPendingNotice());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(DataManager::UNREADABLE_PREFIX) + "1"))
        << "the kept value survives later writes";
}

// A value can decrypt properly and still not be a save, as with this array, and is then treated as
// damaged. With no older generation to turn to, a new game starts and the player is told.
TEST_F(DataManagerTest, WithNoReadableGenerationANewGameStartsAndEveryBadValueIsKept) {
    StoreJson("[1,2,3,4,5,6,7,8,9]"); // decrypts, but is not a record
    Relaunch();
    EXPECT_EQ(dm()->saveData.unlockCharacter, FreeFighters());
    ASSERT_TRUE(dm()->HasPendingNotice());
    EXPECT_NE(dm()->TakePendingNotice()->find("new game was started"), std::string::npos);
    Frame();
    StoreRaw("second damaged value, not Base64");
    // Neither backup generation holds a readable save any more than the first time.
    std::filesystem::remove(engine::PlayerPrefs::Store().path() + ".1");
    std::filesystem::remove(engine::PlayerPrefs::Store().path() + ".2");
    // Key 1 is still occupied from the first launch, so the second damaged value goes under key 2.
    // Reusing a key would destroy a value that might yet be recovered by hand.
    Relaunch();
    EXPECT_TRUE(dm()->HasPendingNotice());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(DataManager::UNREADABLE_PREFIX) + "1"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataManager::UNREADABLE_PREFIX) + "2"),
              "second damaged value, not Base64")
        << "a kept value is never overwritten";
}

// A value of two characters is taken as no save at all, unlike the longer array in the test
// before, so nothing is restored and no notice appears.
TEST_F(DataManagerTest, AShortValueStartsANewGameSilently) {
    StoreJson("{}");
    engine::LogCapture log;
    Relaunch();
    EXPECT_EQ(dm()->saveData.unlockCharacter, FreeFighters());
    EXPECT_FALSE(dm()->HasPendingNotice());
}

// Here the whole preference file is foreign, not just one value in it. The store moves it aside
// and starts with defaults, and the manager turns that into a notice for the player.
TEST_F(DataManagerTest, AStoreFileThatIsNotOursIsSetAsideAndToldOnce) {
    dm()->LoadSaveGameData();
    Frame();
    DataManager::FlushSaves();
    engine::PlayerPrefs::UseFolder("");
    // Another program's file at our path, and no backups.
    const std::string main = dir + "/prefs.json";
    std::filesystem::remove(main + ".1");
    { std::ofstream(main) << "[settings]\nvolume=3\n"; }
    engine::LogCapture log;
    // Opening the folder is what reads the foreign file, so the log capture has to exist before
    // this call to see the store's message.
    engine::PlayerPrefs::UseFolder(dir);
    dm()->LoadSaveGameData();
    ASSERT_TRUE(dm()->HasPendingNotice());
    EXPECT_EQ(Count(log, "reset to defaults"), 1) << "logged once, by the store";
    bool setAside = false;
    // The name of the file set aside has a variable ending, so the folder is searched for its
    // fixed beginning.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.corrupt-") == 0) {
            setAside = true;
            std::ifstream in(e.path());
            std::string first;
            std::getline(in, first);
            EXPECT_EQ(first, "[settings]") << "kept as it was";
        }
    EXPECT_TRUE(setAside);
}

// Makes the write fail partway through and checks three things: the file on disk keeps the last
// good save, the log is not filled with one message per frame, and the changes made meanwhile
// reach the disk once writing works again.
TEST_F(DataManagerTest, AFailedWriteKeepsThePreviousSaveLogsOnceAndIsTriedAgain) {
    GameSaveData s;
    s.InitData();
    s.money = 1000;
    StoreRecord(s);
    // What a crash at this moment would leave: the save in the main file, read on its own.
    auto moneyOnDisk = [&] {
        // A separate store object reads the folder afresh, because the shared one holds the newer
        // values in memory and would hide what is really on disk. If the text cannot be read, -1
        // is returned, which matches no expected amount.
        engine::PreferenceStore onDisk(dir);
        GameSaveData r;
        std::vector<std::string> problems;
        auto text = CryptoPrefs::TryDecrypt(onDisk.GetString(CryptoPrefs::GetHash(DataManager::SAVE_KEY)));
        return text && r.FromJson(*text, problems) ? r.money : -1;
    };
    engine::LogCapture log;
    int expected = 1000;
    for (int err : {ENOSPC, EIO}) {
        SCOPED_TRACE(err);
        // Emptied for each error code, so the counts of one report and one recovery message apply
        // to this round alone.
        log.Clear();
        // Returning an error number makes the step fail with it. Failing in the middle of the
        // write is the hard case, since part of the data is already out.
        engine::FileSystem::SetFaultHook([err](engine::FileSystem::Step step, const std::string&) {
            return step == engine::FileSystem::Step::MID_WRITE ? err : 0;
        });
        // Several failing frames in a row are needed to show that the failure is reported once and
        // not with each attempt.
        for (int i = 0; i < 3; ++i) {
            dm()->AddKroni(1);
            Frame();
        }
        EXPECT_EQ(Count(log, "saved again later"), 1) << "one report for the whole run of failures";
        EXPECT_EQ(moneyOnDisk(), expected) << "the previous save is intact";
        engine::FileSystem::SetFaultHook(nullptr);
        dm()->AddKroni(1);
        Frame();
        // Three changes were made while writing failed and one after it, and all four arrive
        // together: 1000 becomes 1004 in the first round and 1008 in the second.
        expected += 4;
        EXPECT_EQ(moneyOnDisk(), expected) << "the next dirty frame wrote the newest record";
        EXPECT_EQ(Count(log, "again after failed attempts"), 1);
    }
    Relaunch();
    EXPECT_EQ(dm()->money(), expected);
}
