// The crash harness: a child process writing a save is killed (SIGKILL) at every step of the write path, and
// the same steps fail with ENOSPC and EIO in-process. After each, a fresh load through DataManager must give
// exactly the old record or the new one: never a mix, an empty record or a lost fighter.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "tests/game/data/DataManagerTestSupport.h"

using namespace vaeloria;
using namespace vaeloria::testing;
namespace fs = std::filesystem;
using engine::FileSystem;

namespace {
struct SaveCrashTest : SaveTest {
    std::string pristine; // the folder as it was before the save under test
    GameSaveData oldRecord, newRecord;

    void SetUp() override {
        SaveTest::SetUp();
        dm()->LoadSaveGameData(); // a manager writes only a save it has loaded
        pristine = dir + "_pristine";
        fs::remove_all(pristine);
        oldRecord.InitData();
        oldRecord.money = 1500;
        newRecord = oldRecord;
        newRecord.money = 500;
        newRecord.unlockCharacter.push_back(21000000);
        newRecord.bossData = BossData(1, 900);
    }
    void TearDown() override {
        fs::remove_all(pristine);
        SaveTest::TearDown();
    }

    // The folder before the save: either empty (the very first save) or holding the old record in the main
    // file with two older generations behind it. Today's date is stored, so loading triggers no reset.
    void Prepare(bool firstSave) {
        engine::PlayerPrefs::UseFolder("");
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::PlayerPrefs::UseFolder(dir);
        if (!firstSave) {
            engine::PlayerPrefs::SetInt(DataManager::CUR_DAY_KEY, 121);
            engine::PlayerPrefs::SetInt(DataManager::CUR_YEAR_KEY, 2026);
            dm()->LoadSaveGameData();
            Frame();
            GameSaveData older = oldRecord;
            for (int money : {1300, 1400, 1500}) {
                older.money = money;
                StoreRecord(older);
            }
        }
        DataManager::FlushSaves();
        engine::PlayerPrefs::UseFolder(""); // no store (and no writer thread) open across the fork
        fs::remove_all(pristine);
        fs::copy(dir, pristine, fs::copy_options::recursive);
    }
    void Restore() {
        engine::PlayerPrefs::UseFolder("");
        fs::remove_all(dir);
        fs::copy(pristine, dir, fs::copy_options::recursive);
        engine::PlayerPrefs::UseFolder(dir);
    }
    // Writes the new record through the manager with `hook` on every step of the write path.
    void WriteNew(FileSystem::FaultHook hook) {
        FileSystem::SetFaultHook(std::move(hook));
        dm()->saveData = newRecord;
        dm()->SaveGameData();
        DataManager::FlushSaves();
        FileSystem::SetFaultHook(nullptr);
    }
    // What the next launch loads: "old", "new", or what went wrong.
    std::string LoadedRecord(bool firstSave) {
        DataManager::FlushSaves();
        engine::PlayerPrefs::UseFolder(dir);
        dm()->LoadSaveGameData();
        if (dm()->HasPendingNotice()) return "recovered: " + *dm()->TakePendingNotice();
        const GameSaveData& got = dm()->saveData;
        if (got == newRecord) return "new";
        GameSaveData fresh;
        fresh.InitData();
        if (firstSave && got.unlockCharacter == fresh.unlockCharacter && got.money == 0) return "old";
        if (!firstSave && got == oldRecord) return "old";
        return "a mix: " + got.ToJson();
    }
};

// Counts the steps the write makes; returns how many there were.
int CountSteps(SaveCrashTest& t) {
    int steps = 0;
    t.WriteNew([&](FileSystem::Step, const std::string&) { return ++steps, 0; });
    return steps;
}
} // namespace

TEST_F(SaveCrashTest, AKillAtAnyStepLeavesTheOldRecordOrTheNew) {
    int killPoints = 0;
    for (bool firstSave : {true, false}) {
        SCOPED_TRACE(firstSave ? "first save" : "save over three generations");
        Prepare(firstSave);
        Restore();
        const int steps = CountSteps(*this);
        ASSERT_GT(steps, 5);
        std::vector<std::string> outcome;
        for (int k = 1; k <= steps + 1; ++k) {
            SCOPED_TRACE(k);
            Restore();
            engine::PlayerPrefs::UseFolder(dir); // opened in the child, never across the fork
            std::fflush(nullptr);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int n = 0;
                WriteNew([&](FileSystem::Step, const std::string&) {
                    if (++n == k) ::raise(SIGKILL);
                    return 0;
                });
                ::_exit(7); // the write finished before step k
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (k <= steps) {
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
                ++killPoints;
            } else {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
            }
            std::string got = LoadedRecord(firstSave);
            EXPECT_TRUE(got == "old" || got == "new") << got;
            outcome.push_back(got);
        }
        EXPECT_EQ(outcome.front(), "old");
        EXPECT_EQ(outcome.back(), "new");
        // Once the new record is in, no later kill brings the old one back.
        auto firstNew = std::find(outcome.begin(), outcome.end(), "new");
        EXPECT_EQ(std::count(firstNew, outcome.end(), "old"), 0);
    }
    std::printf("[ crash    ] %d kill points, every one left the old or the new record\n", killPoints);
    RecordProperty("kill_points", killPoints);
}

TEST_F(SaveCrashTest, ADiskErrorAtAnyStepLeavesTheOldRecordOrTheNewAndTheRetryWrites) {
    int faultPoints = 0;
    for (int err : {ENOSPC, EIO}) {
        for (bool firstSave : {true, false}) {
            SCOPED_TRACE(std::string(err == ENOSPC ? "ENOSPC" : "EIO") + (firstSave ? ", first save" : ""));
            Prepare(firstSave);
            Restore();
            const int steps = CountSteps(*this);
            ASSERT_GT(steps, 5);
            for (int k = 1; k <= steps; ++k) {
                SCOPED_TRACE(k);
                Restore();
                engine::LogCapture log;
                int n = 0;
                WriteNew([&](FileSystem::Step, const std::string&) { return ++n == k ? err : 0; });
                ++faultPoints;
                // The game runs on: the failure is counted, the values wait for the next dirty frame.
                int failures = engine::PlayerPrefs::Store().TakeWriteFailures();
                std::string got = LoadedRecord(firstSave);
                EXPECT_TRUE(got == "old" || got == "new") << got;
                if (failures > 0) {
                    EXPECT_EQ(got, "old") << "a failed write never half-replaces the save";
                }
                WriteNew(nullptr);
                EXPECT_EQ(LoadedRecord(firstSave), "new") << "the retry writes the record";
            }
        }
    }
    std::printf("[ crash    ] %d injected disk errors, every one left the old or the new record\n",
                faultPoints);
}
