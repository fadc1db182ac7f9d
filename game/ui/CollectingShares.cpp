/*
 * Splits an amount into whole coin values and works out the counter text after a landing.
 */
#include "game/ui/CollectingShares.h"

#include <cstdint>

#include "engine/widgets/UIFormat.h"

namespace vaeloria {

std::vector<int> CollectingShares::CoinValues(int quantity, int addValue) {
    std::vector<int> values;
    if (quantity <= 0) return values;
    const int jumpStep = addValue / quantity;
    const int res = addValue - jumpStep * quantity;
    values.assign(size_t(quantity), jumpStep);
    values[0] += res;
    return values;
}

std::string CollectingShares::Landed(std::string_view counterText, int value) {
    int64_t shown = 0;
    // Separators are skipped, so "1,250" reads as 1250. The bound stops further digits before
    // shown * 10 could overflow.
    for (char c : counterText)
        if (c >= '0' && c <= '9' && shown < INT64_MAX / 10 - 9) shown = shown * 10 + (c - '0');
    return engine::UIFormat::Number(shown + value, "0,0");
}

} // namespace vaeloria
