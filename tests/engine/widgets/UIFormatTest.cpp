/*
 * Number formatting is checked from pattern to exact text, for integers, for fractional values and
 * for a pattern that cannot be understood. Integers have their own cases because the extremes of
 * int64_t must keep every digit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/widgets/UIFormat.h"

using namespace engine;

TEST(UIFormatTest, IntegerPatterns) {
    // "0,0" holds two zeros, so 5 becomes "05". The minimum int64_t has no positive counterpart in
    // its type, so its sign needs separate care.
    struct Case {
        int64_t value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234567, "0,0", "1,234,567"},
        {0, "0,0", "00"},
        {5, "0,0", "05"}, // at least as many digits as the pattern has zeros before the point
        {5, "0", "5"},
        {-1234567, "0,0", "-1,234,567"},
        {999, "0,0", "999"},
        {1000, "0,0", "1,000"},
        {-100, "0,0", "-100"},
        {100000, "0,0", "100,000"},
        {std::numeric_limits<int64_t>::min(), "0,0", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<int64_t>::max(), "0", "9223372036854775807"},
        {1234567, "0", "1234567"},
        {-5, "0", "-5"},
        {42, "0.0", "42.0"},
        {-42, "0.0", "-42.0"},
        {1234, "0,0.00", "1,234.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIFormat::Number(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(UIFormatTest, FractionalValuesRoundToThePatternsDecimals) {
    // 1.25 is exact in binary, so this is a true tie and shows halves rounding away from zero.
    EXPECT_EQ(UIFormat::Number(1.25, "0.0"), "1.3");
    EXPECT_EQ(UIFormat::Number(-2.04, "0.0"), "-2.0");
    EXPECT_EQ(UIFormat::Number(-0.04, "0.0"), "0.0") << "no negative zero";
    EXPECT_EQ(UIFormat::Number(1234.5, "0,0"), "1,235");
    EXPECT_EQ(UIFormat::Number(3.07, "0.00"), "3.07");
}

TEST(UIFormatTest, UnknownPatternLogsAndFormatsPlain) {
    LogCapture log;
    EXPECT_EQ(UIFormat::Number(int64_t{12345}, "abc"), "12345");
    EXPECT_TRUE(log.Contains("abc"));
    // The buffer overload must replace old content, not append to it.
    std::string buffer = "stale";
    UIFormat::Number(int64_t{7}, "0", buffer);
    EXPECT_EQ(buffer, "7");
}
