/*
 * Checks how rows are found in the config tables: the linear lookup, the binary search, the
 * gathering of rows with equal keys, and the argument checks. The tables are built in memory, and
 * each battle map row carries its position in its name, so rows that share an id can still be told
 * apart. Failures are observed through return values and through captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/ConfigTables.h"

using namespace vaeloria;

namespace {
// Rows keep the order of the list, with no sorting and duplicates allowed: {3, 1, 3} gives row0,
// row1, row2. Tests of the binary search must therefore pass ascending ids themselves.
ConfigBattleMap MapsWithIds(std::initializer_list<int> ids) {
    ConfigBattleMap t;
    int row = 0;
    for (int id : ids) {
        ConfigBattleMapRecord r;
        r.id = id;
        r.name = "row" + std::to_string(row++);
        t.records.push_back(r);
    }
    return t;
}
} // namespace

TEST(KDDataTableTest, GetRecordReturnsTheEarliestRowOrNone) {
    auto t = MapsWithIds({3, 1, 3});
    ASSERT_NE(t.GetRecord(3), nullptr);
    EXPECT_EQ(t.GetRecord(3)->name, "row0");
    EXPECT_EQ(t.GetRecord(1)->name, "row1");
    EXPECT_EQ(t.GetRecord(9), nullptr);
}

TEST(KDDataTableTest, BinarySearchReturnsHitOrComplementOfInsertionPoint) {
    // 3 belongs at position 2, between 2 and 4, so the result is ~2, which is -3. The complement
    // keeps a miss negative even at position 0, where ~0 is -1.
    auto t = MapsWithIds({1, 2, 4, 5, 7});
    EXPECT_EQ(t.BinarySearch(0, 5, 3), ~2);
    EXPECT_EQ(t.BinarySearch(0, 5, 3), -3);
    EXPECT_EQ(t.BinarySearch(0, 5, 7), 4);
    EXPECT_EQ(t.BinarySearch(0, 5, 0), ~0);
    EXPECT_EQ(t.BinarySearch(0, 5, 8), ~5);
}

TEST(KDDataTableTest, GetRecordsWalksOutFromTheHit) {
    auto names = [](const std::vector<const ConfigBattleMapRecord*>& rows) {
        std::vector<std::string> out;
        for (auto* r : rows)
            out.push_back(r->name);
        return out;
    };
    auto a = MapsWithIds({1, 2, 2, 2, 3});
    EXPECT_EQ(names(a.GetRecords(2)), (std::vector<std::string>{"row1", "row2", "row3"}));
    auto b = MapsWithIds({2, 2, 2, 2});
    // The search hits position 1: row 0 first, then 1, 2, 3.
    EXPECT_EQ(names(b.GetRecords(2)), (std::vector<std::string>{"row0", "row1", "row2", "row3"}));
    EXPECT_TRUE(a.GetRecords(9).empty());
}

TEST(KDDataTableTest, ArgumentChecksLogTheirMessageAndFindNothing) {
    auto t = MapsWithIds({1, 2, 3});
    struct Case {
        int index, length;
        const char* message;
    };
    // The last case fails because index 2 plus length 3 runs past the three rows.
    const Case cases[] = {
        {-1, 3, "index is less than the lower bound of array."},
        {0, -1, "Value has to be >= 0."},
        {2, 3, "index and length do not specify a valid range in array."},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(t.NormalSearch(c.index, c.length, 1), -1);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
    engine::LogCapture log;
    // The key column is picked by name at lookup time, so renaming it is enough to make the
    // comparison fail; the caller sees only a null record and the log line.
    t.primaryKeyName = "name"; // a text column cannot be compared
    EXPECT_EQ(t.GetRecord(1), nullptr);
    EXPECT_TRUE(log.Contains("Comparing threw an exception."));
}

TEST(KDDataTableTest, PushTableIsKeyedByPushType) {
    ConfigPush push;
    push.primaryKeyName = "pushType";
    PushData row;
    row.pushType = PushType::HARD_HIT;
    row.speed = 12;
    push.records.push_back(row);
    ASSERT_NE(push.GetRecord(int64_t(PushType::HARD_HIT)), nullptr);
    EXPECT_FLOAT_EQ(push.GetRecord(int64_t(PushType::HARD_HIT))->speed, 12);
    EXPECT_EQ(push.GetRecord(int64_t(PushType::FAR_HIT)), nullptr);
}
