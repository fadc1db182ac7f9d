/*
 * Checks the loading of the configuration tables at three levels: a single table through
 * LoadTable, the coroutine that spreads the eight tables over frames, and the boot scene that
 * depends on them. The tables and the failure flag are static members of ConfigDataManager, so
 * they outlive a test and are cleared before the tests that watch them fill up. LoadTable reports
 * either to the log or through an error string, and both forms are compared word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameScenes.h"
#include "game/data/ConfigDataManager.h"
#include "game/frame/SceneIndex.h"
#include "tests/game/data/DataTestSupport.h"

using namespace vaeloria;
using vaeloria::testing::AssetRootScope;
using vaeloria::testing::FixtureDir;
using vaeloria::testing::ShippedAssets;

namespace {
// Puts the static state back to nothing loaded and no failure. A table left by an earlier test
// would otherwise look as if it had arrived early, and an old loadFailed would look like a new
// failure.
void ClearTables() {
    ConfigDataManager::configBattleMap.reset();
    ConfigDataManager::configGameMode.reset();
    ConfigDataManager::configWarrior.reset();
    ConfigDataManager::configAI.reset();
    ConfigDataManager::configWarriorPower.reset();
    ConfigDataManager::configChallenges.reset();
    ConfigDataManager::configBoss.reset();
    ConfigDataManager::configPush.reset();
    ConfigDataManager::loadFailed = false;
}
// Which tables are loaded, in loading order.
std::vector<bool> Loaded() {
    // The order of this list is the expected loading order, so position i stands for the table
    // that arrives with step i. A table added to the loader needs a place here and a higher count
    // in the frame test.
    return {bool(ConfigDataManager::configBattleMap),    bool(ConfigDataManager::configGameMode),
            bool(ConfigDataManager::configWarrior),      bool(ConfigDataManager::configAI),
            bool(ConfigDataManager::configWarriorPower), bool(ConfigDataManager::configChallenges),
            bool(ConfigDataManager::configBoss),         bool(ConfigDataManager::configPush)};
}
} // namespace

// Follows the loading coroutine frame by frame and compares the whole set of loaded tables each
// time, so a table that comes too early fails the test just as a late one does.
TEST(ConfigLoadingTest, TablesArriveOnePerFrameInOrderOverEightFrames) {
    engine::Engine engine;
    AssetRootScope root(ShippedAssets());
    ClearTables();
    auto* cfg = engine::GameObject::Create("cfg")->AddComponent<ConfigDataManager>();
    // Loading begins inside this call, so the asset root must be set and the tables cleared before
    // it.
    auto handle = cfg->StartCoroutine(cfg->ProgressLoadConfig());
    // The routine runs at once up to its first wait: the first table is there before any frame.
    for (int frame = 0; frame < 8; ++frame) {
        std::vector<bool> expected(8, false);
        // After frame n the first n + 1 tables are expected: with frame = 2 the positions 0, 1 and
        // 2 are true and the other five false.
        for (int i = 0; i <= frame; ++i)
            expected[size_t(i)] = true;
        EXPECT_EQ(Loaded(), expected) << "after " << frame << " frames";
        // Holds in the last round too: at frame 7 all eight tables are there, but the routine
        // still has one wait to finish and ends with the eighth step.
        EXPECT_TRUE(handle.IsRunning());
        engine.Step();
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(ConfigDataManager::loadFailed);
    // Keys as the flows use them.
    EXPECT_EQ(ConfigDataManager::configWarrior->GetRecord(11000000)->config_asset, "kael");
    // The push table is keyed by its pushType column and not by an id, which is why the next
    // lookup passes an enum value converted to an integer.
    EXPECT_EQ(ConfigDataManager::configPush->primaryKeyName, "pushType");
    EXPECT_NE(ConfigDataManager::configPush->GetRecord(int64_t(PushType::FAR_HIT)), nullptr);
    EXPECT_EQ(ConfigDataManager::configAI->records[14].id, 15);
}

// Rows are counted from 0 both in the row number and in the pointer, so row 1 is the second record
// of the file.
TEST(ConfigLoadingTest, BadRowNamesFileRowAndField) {
    AssetRootScope root(FixtureDir("bad_row"));
    engine::LogCapture log;
    EXPECT_EQ(ConfigDataManager::LoadTable<ConfigBattleMap>("DataTable/ConfigBattleMap"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "[Config] DataTable/ConfigBattleMap.json: row 1: /records/1/id: expected a number");

    std::string error;
    // With an error string passed in, the same kind of text comes back without the [Config] prefix
    // of the log line.
    EXPECT_EQ(ConfigDataManager::LoadTable<ConfigAI>("DataTable/ConfigAI", &error), nullptr);
    EXPECT_EQ(error, "DataTable/ConfigAI.json: missing");
}

TEST(ConfigLoadingTest, RowShapeRules) {
    // Table of malformed rows against the stage record, and the line each must give.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vaeloria_rowshape";
    fs::create_directories(dir / "DataTable");
    AssetRootScope root(dir.string());
    struct Case {
        const char* doc;
        const char* line;
    };
    // Problems inside a record start with the row number, while those of the table as a whole,
    // such as a missing records list, give the pointer alone. The key column is checked even when
    // there are no records, and name is refused as a key although the rows have a field of that
    // name.
    const Case cases[] = {
        {R"({"primaryKeyName":"id","records":[{"id":1,"name":"a","image":"b"}]})",
         "row 0: /records/0/prefab: missing"},
        {R"({"primaryKeyName":"id","records":[{"id":1.5,"name":"a","image":"b","prefab":"c"}]})",
         "row 0: /records/0/id: expected an integer"},
        {R"({"primaryKeyName":"id","records":[{"id":1,"name":"a","image":"b","prefab":"c"},{"id":2,"name":7,"image":"b","prefab":"c"}]})",
         "row 1: /records/1/name: expected a text"},
        {R"({"primaryKeyName":"id","records":[{"id":1,"name":"a","image":"b","prefab":"c"}, 3]})",
         "row 1: /records/1: expected an object"},
        {R"({"primaryKeyName":"name","records":[]})", "/primaryKeyName: no key column named 'name'"},
        {R"({"primaryKeyName":"id"})", "/records: missing"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, which must be closed before the load because the
        // text may still sit in the stream's buffer until then.
        FILE* f = std::fopen((dir / "DataTable/ConfigBattleMap.json").string().c_str(), "w");
        std::fputs(c.doc, f);
        std::fclose(f);
        std::string error;
        EXPECT_EQ(ConfigDataManager::LoadTable<ConfigBattleMap>("DataTable/ConfigBattleMap", &error),
                  nullptr);
        EXPECT_EQ(error, std::string("DataTable/ConfigBattleMap.json: ") + c.line) << c.doc;
    }
    fs::remove_all(dir);
}

// Runs the real boot scene against a broken table and checks that it asks to quit, and that
// neither the later boot step nor the main scene is reached.
TEST(ConfigLoadingTest, BootStopsWhenATableFailsToLoad) {
    engine::Engine engine;
    AssetRootScope root(FixtureDir("bad_row"));
    ClearTables();
    engine::LogCapture log;
    RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadScene(SceneIndex::BootScene);
    // The step limit ends the loop if the boot never asks to quit, so that case fails the next
    // check and does not hang the test run.
    for (int i = 0; i < 150 && !engine.quitRequested(); ++i)
        engine.Step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(ConfigDataManager::loadFailed);
    EXPECT_TRUE(log.Contains("[Boot] configuration failed to load"));
    EXPECT_FALSE(log.Contains("[Boot] DataManager.DoInitalize")) << "nothing after the tables may run";
    EXPECT_NE(engine.Scenes().GetActiveScene().buildIndex, SceneIndex::MainScene);
    // Leaves no failure flag or half-loaded set of tables behind for tests that run later in the
    // same process.
    ClearTables();
}
