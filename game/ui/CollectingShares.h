#pragma once
// The arithmetic of a coin burst: how a credited amount is shared among the coins that fly to the money
// counter, and what the counter reads as each coin lands. The flying coins themselves are drawn elsewhere.
#include <string>
#include <string_view>
#include <vector>

namespace vaeloria {

struct CollectingShares {
    // The value each of `quantity` coins carries: the whole share each, the first also the remainder, so
    // the coins add up to `addValue` exactly (7 coins of 200: 32, then 28 six times). Empty for no coins.
    static std::vector<int> CoinValues(int quantity, int addValue);
    // The counter's text after a coin of `value` lands: its digits (every other character dropped; none
    // reads as 0) plus the value, shown with the "0,0" pattern.
    static std::string Landed(std::string_view counterText, int value);
};

} // namespace vaeloria
