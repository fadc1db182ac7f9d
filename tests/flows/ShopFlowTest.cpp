// Buying a fighter through the real binary: a save holding Kroni, the menu's shop button, the unlock, the
// notice, back to the menu; the save read back with --save-dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "FlowRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataManager.h"

namespace fs = std::filesystem;

namespace {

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
    const std::string prefs = flow::Scratch("prefs");
    fs::remove_all(prefs);
    WriteSaveWithKroni(prefs, 5500);
    // The first fighter for sale is Kael Ascended, 4,000 Kroni.
    flow::Run r = flow::Play(R"(expect MenuView
tap FIGHTER SHOP
expect ShopView
tap UNLOCK
expect UnlockedWarriorsDialog
tap OK
expect ShopView
tap BTN_BACK
expect MenuView
)");
    EXPECT_EQ(r.status, 0) << r.output;

    const nlohmann::json j = flow::SaveDump();
    ASSERT_TRUE(j.is_object());
    const std::string text = j.dump();
    EXPECT_NE(text.find("\"money\":1500"), std::string::npos) << text;
    EXPECT_NE(text.find("11100000"), std::string::npos) << "the bought fighter is owned: " << text;
    fs::remove_all(prefs);
}
