// Buying a fighter through the real binary: a save holding Kroni, the menu's shop button, the unlock, the
// notice, back to the menu; the save read back with --save-dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataManager.h"

namespace fs = std::filesystem;

namespace {

std::string Scratch(const std::string& name) {
    return (fs::temp_directory_path() /
            ("vaeloria-shopflow-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name))
        .string();
}

std::string RunGame(const std::string& args, int& status) {
    std::string cmd = std::string(VAELORIA_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// A save with `kroni` Kroni in `dir`, written by the game's own save code as a player's would be.
void WriteSaveWithKroni(const std::string& dir, int kroni) {
    engine::PlayerPrefs::UseFolder(dir);
    {
        engine::Engine engine;
        vaeloria::DataManager* data = vaeloria::DataManager::I();
        data->LoadSaveGameData();
        data->AddKroni(kroni);
        data->SaveGameData();
        vaeloria::DataManager::FlushSaves();
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // Back to this run's own folder (tests/TestEnvironment.cpp).
    engine::PlayerPrefs::UseFolder(
        (fs::temp_directory_path() / ("vaeloria-test-prefs-" + std::to_string(getpid()))).string());
}

} // namespace

TEST(ShopFlowTest, BuyAFighterFromTheMenuAndFindItOwnedInTheSave) {
    std::string prefs = Scratch("prefs"), script = Scratch("script.txt");
    fs::remove_all(prefs);
    WriteSaveWithKroni(prefs, 5500);
    // The first fighter for sale is Kael Ascended, 4,000 Kroni.
    std::ofstream(script) << R"(expect MenuView
tap FIGHTER SHOP
expect ShopView
tap UNLOCK
expect UnlockedWarriorsDialog
tap OK
expect ShopView
tap BTN_BACK
expect MenuView
)";
    int status = -1;
    std::string out = RunGame("--headless --data-dir " + prefs + " --input-script " + script, status);
    EXPECT_EQ(status, 0) << out;

    std::string dump = RunGame("--data-dir " + prefs + " --save-dump", status);
    ASSERT_EQ(status, 0) << dump;
    auto j = nlohmann::json::parse(dump.substr(dump.find('{')), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << dump;
    std::string text = j.dump();
    EXPECT_NE(text.find("\"money\":1500"), std::string::npos) << dump;
    EXPECT_NE(text.find("11100000"), std::string::npos) << "the bought fighter is owned: " << dump;
    fs::remove_all(prefs);
    fs::remove(script);
}
