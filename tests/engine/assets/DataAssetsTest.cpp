/*
 * Checks that JSON files load as single records, lists and maps according to the type asked for,
 * and what a failed load reports. A failure gives an empty result, one log line and a LastError
 * with the file and the JSON pointer. Shared loads are held in a cache, which a test clears to
 * force a new read. The fixture supplies the data folder and the registered HitData.
 */
#include <gtest/gtest.h>

#include <map>

#include "AssetTestTypes.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace assettest;

namespace {
struct DataAssetsTest : AssetFixture {};
} // namespace

TEST_F(DataAssetsTest, LoadsRecordsTablesAndMaps) {
    std::optional<HitData> hit = DataAssets::Load<HitData>("data/hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->damage, 30);
    EXPECT_FLOAT_EQ(hit->knock, 2.5f);
    EXPECT_EQ(hit->sound, "crack");

    auto rows = DataAssets::Load<std::vector<HitData>>("data/hits.json");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[1].damage, 2);
    EXPECT_FLOAT_EQ((*rows)[1].knock, 0.5f);
    EXPECT_EQ((*rows)[0].sound, "none");
    EXPECT_EQ((*rows)[2].sound, "boom");

    auto moves = DataAssets::Load<std::map<std::string, HitData>>("data/moves");
    ASSERT_TRUE(moves);
    EXPECT_EQ(moves->at("kick").damage, 9);
    EXPECT_EQ(moves->at("kick").sound, "whack");
    EXPECT_FALSE(DataAssets::LastError().IsSet());
}

TEST_F(DataAssetsTest, FaultsGiveOneLineWithFileAndPointer) {
    struct Case {
        const char* path;
        const char* file;
        const char* jsonPath;
        const char* expected;
        bool table; // loaded as std::vector<HitData>, else as one HitData
    };
    // data/hit is a good file that fails here because a table is asked for: the requested type
    // decides what is valid. good/spark is a template, so HitData does not know its keys. A fault
    // at the root, or of the file itself, has an empty pointer.
    const Case cases[] = {
        {"data/hits_bad", "data/hits_bad.json", "/1/damage", "expected an integer, got the string \"lots\"",
         true},
        {"data/hit", "data/hit.json", "", "expected an array, got an object", true},
        {"good/spark", "good/spark.json", "/children", "unknown field \"children\" of HitData", false},
        {"data/missing", "data/missing.json", "", "expected the file to exist", false},
        {"../data/hit", "../data/hit.json", "", "refused an unsafe path", false},
        {"bad/malformed", "bad/malformed.json", "", "expected well-formed JSON", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        bool loaded = c.table ? DataAssets::Load<std::vector<HitData>>(c.path).has_value()
                              : DataAssets::Load<HitData>(c.path).has_value();
        EXPECT_FALSE(loaded);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        const AssetError& e = DataAssets::LastError();
        EXPECT_EQ(e.file, c.file);
        EXPECT_EQ(e.jsonPath, c.jsonPath);
    }
}

TEST_F(DataAssetsTest, SharedLoadsAreCachedPerPathAndType) {
    auto a = DataAssets::LoadShared<HitData>("data/hit");
    // The .json ending makes no difference to which cache entry is used.
    auto b = DataAssets::LoadShared<HitData>("data/hit.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    DataAssets::ClearCache();
    auto c = DataAssets::LoadShared<HitData>("data/hit");
    // The first pointer still holds the old record, so its address cannot be reused and a
    // different one proves a new load.
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(c->damage, 30);
    LogCapture log;
    EXPECT_EQ(DataAssets::LoadShared<HitData>("data/missing"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DataAssetsTest, UnregisteredRecordIsReportedNotCrashed) {
    struct Unknown {
        int x = 0;
    };
    LogCapture log;
    // An empty object has no field that could be wrong, which leaves the missing registration as
    // the fault to report.
    EXPECT_FALSE(DataAssets::FromJson<Unknown>(nlohmann::json::object(), "inline"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("is not registered with RecordRegistry"), std::string::npos);
}
