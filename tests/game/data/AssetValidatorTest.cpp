#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "game/data/AssetValidator.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using vaeloria::testing::AssetRootScope;
using vaeloria::testing::FixtureDir;
using vaeloria::testing::ShippedAssets;

TEST(AssetValidatorTest, ShippedDataHasNoDataErrors) {
    AssetRootScope root(ShippedAssets());
    AssetReport report = AssetValidator::Run();
    for (const auto& line : report.dataErrors)
        ADD_FAILURE() << line;
    // Art, sound, templates and animation sets come later: listed, not failed.
    std::cout << "[validator] " << report.notAuthored.size() << " referenced files not authored yet\n";
    for (const auto& line : report.notAuthored)
        std::cout << "  " << line << "\n";
}

TEST(AssetValidatorTest, DanglingFighterIdIsReportedForItsRecordOnly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vaeloria_validator_dangling";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* folder : {"DataTable", "CharacterInfo"})
        fs::copy(fs::path(ShippedAssets()) / folder, dir / folder, fs::copy_options::recursive);
    fs::copy(fs::path(FixtureDir("dangling_id")) / "DataTable", dir / "DataTable",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    AssetRootScope root(dir.string());
    AssetReport report = AssetValidator::Run();
    EXPECT_EQ(report.dataErrors,
              (std::vector<std::string>{
                  "DataTable/ConfigChallenges.json: id 3 /enemy_id: no playable fighter 99000000"}));
    EXPECT_FALSE(report.notAuthored.empty());
    fs::remove_all(dir);
}

TEST(AssetValidatorTest, MissingDefinitionIsADataErrorNotALaterAsset) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vaeloria_validator_nodef";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* folder : {"DataTable", "CharacterInfo"})
        fs::copy(fs::path(ShippedAssets()) / folder, dir / folder, fs::copy_options::recursive);
    fs::remove(dir / "CharacterInfo/sefi.json");
    AssetRootScope root(dir.string());
    AssetReport report = AssetValidator::Run();
    EXPECT_EQ(report.dataErrors,
              (std::vector<std::string>{"DataTable/ConfigWarrior.json: config_asset 'sefi': missing file "
                                        "'CharacterInfo/sefi.json'"}));
    fs::remove_all(dir);
}

TEST(AssetValidatorTest, AiTableShortOfALevelOrOutOfLevelOrderIsAnError) {
    // The bot takes the row at position level - 1: a missing or swapped row silently gives a fighter the
    // wrong personality.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vaeloria_validator_ai";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* folder : {"DataTable", "CharacterInfo"})
        fs::copy(fs::path(ShippedAssets()) / folder, dir / folder, fs::copy_options::recursive);
    fs::copy(fs::path(FixtureDir("ai_out_of_order")) / "DataTable", dir / "DataTable",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    AssetRootScope root(dir.string());
    AssetReport report = AssetValidator::Run();
    EXPECT_EQ(report.dataErrors, (std::vector<std::string>{
                                     "DataTable/ConfigAI.json: expected at least 15 rows, found 14",
                                     "DataTable/ConfigAI.json: row 2 /id: must be 3 (rows in level order)",
                                     "DataTable/ConfigAI.json: row 3 /id: must be 4 (rows in level order)"}));
    fs::remove_all(dir);
}
