// Every test run keeps its preferences in a fresh temporary folder, never in the user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/prefs/PlayerPrefs.h"

namespace {
class TestPrefsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("vaeloria-test-prefs-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id (one that crashed, or whose writer outlived
        // it) would hand this run that process's save.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
        std::filesystem::create_directories(_dir);
        engine::PlayerPrefs::UseFolder(_dir.string());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::filesystem::path _dir;
};

const auto* g_env = ::testing::AddGlobalTestEnvironment(new TestPrefsEnvironment);
} // namespace
