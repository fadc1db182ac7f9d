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
