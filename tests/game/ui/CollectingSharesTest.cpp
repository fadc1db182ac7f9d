// The shares of a coin burst and the money counter they land on.
#include <gtest/gtest.h>

#include <numeric>

#include "game/ui/CollectingShares.h"

using vaeloria::CollectingShares;

// Integer division sets the share and the remainder goes to the first coin: 200 over 7 is 28 with
// 4 left, hence 32. With fewer units than coins, 3 over 7, the share is 0 and the first coin
// carries all 3.
TEST(CollectingSharesTest, TheCoinsAddUpToTheAmountWithTheRemainderOnTheFirst) {
    EXPECT_EQ(CollectingShares::CoinValues(7, 200), (std::vector<int>{32, 28, 28, 28, 28, 28, 28}));
    EXPECT_EQ(CollectingShares::CoinValues(5, 20), (std::vector<int>{4, 4, 4, 4, 4}));
    EXPECT_EQ(CollectingShares::CoinValues(7, 3), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(CollectingShares::CoinValues(0, 200).empty());
    for (int amount : {0, 1, 99, 600, 12345}) {
        auto v = CollectingShares::CoinValues(7, amount);
        EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0), amount) << amount;
    }
}

TEST(CollectingSharesTest, ACoinLandingAddsItsValueToTheCounter) {
    EXPECT_EQ(CollectingShares::Landed("1,950", 32), "1,982");
    // Empty text counts as zero, so 28 lands as a plain "28".
    EXPECT_EQ(CollectingShares::Landed("", 28), "28");
    EXPECT_EQ(CollectingShares::Landed("x 00", 5), "05") << "the menus' two-digit look";
}
