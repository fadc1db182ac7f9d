#pragma once
// Shared by the save tests: an engine with the shipped tables, a fresh preference folder per test, a clock
// set to a chosen local date, and helpers to reopen the store as the next launch would.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataManager.h"

namespace vaeloria::testing {

// Local noon of a calendar date, in unix seconds.
inline int64_t LocalNoon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

struct SaveTest : ::testing::Test {
    engine::Engine engine;
    std::string dir;
    int64_t now = LocalNoon(2026, 5, 1);

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = ::testing::TempDir() + "vaeloria_save_" + name + "_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(ConfigDataManager::LoadAllNow());
        engine::PlayerPrefs::UseFolder(dir);
        DataManager::SetClock([this] { return now; });
        // Today's reset is done already, so loading a stored record changes nothing by itself.
        engine::PlayerPrefs::SetInt(DataManager::CUR_DAY_KEY, 121);
        engine::PlayerPrefs::SetInt(DataManager::CUR_YEAR_KEY, 2026);
    }
    void TearDown() override {
        engine::FileSystem::SetFaultHook(nullptr);
        DataManager::SetClock(nullptr);
        engine::PlayerPrefs::UseFolder(""); // waits for the writer, then lets the folder go
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    DataManager* dm() { return DataManager::I(); }
    // The next launch: whatever is on disk, opened again, loaded through the manager.
    void Relaunch() {
        DataManager::FlushSaves();
        engine::PlayerPrefs::UseFolder(dir);
        dm()->LoadSaveGameData();
    }
    // One frame of the game with its end-of-frame write finished.
    void Frame() {
        engine.Step();
        DataManager::FlushSaves();
    }
    // Stores `record` as the save on disk, as a finished write of the game would.
    void StoreRecord(const GameSaveData& record) {
        if (!dm()->loaded()) dm()->LoadSaveGameData();
        dm()->saveData = record;
        dm()->SaveGameData();
        DataManager::FlushSaves();
    }
    // Replaces the stored save value with raw text (as another program or a damaged file would leave it).
    void StoreRaw(const std::string& stored) {
        engine::PlayerPrefs::SetString(CryptoPrefs::GetHash(DataManager::SAVE_KEY), stored);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    void StoreJson(const std::string& json) { StoreRaw(CryptoPrefs::Encrypt(json)); }
};

} // namespace vaeloria::testing
