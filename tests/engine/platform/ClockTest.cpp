#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {
// Sets TZ for one test and puts the previous zone back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _previous = old;
        setenv("TZ", zone, 1);
        Clock::RefreshTimeZone();
    }
    ~ScopedTimeZone() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        Clock::RefreshTimeZone();
    }

private:
    std::optional<std::string> _previous;
};

struct CalendarCase {
    const char* zone;
    int64_t unix;
    LocalDateTime expected;
    int64_t endOfDay;
};
} // namespace

TEST(ClockTest, LocalFieldsAndEndOfDayFollowTheTimeZone) {
    const CalendarCase cases[] = {
        // 2023-11-14 22:13:20 UTC, a Tuesday.
        {"UTC", 1700000000, {2023, 11, 14, 318, 2, 80000}, 1700006400},
        // The same instant is already the next morning nine hours east.
        {"JST-9", 1700000000, {2023, 11, 15, 319, 3, 7 * 3600 + 13 * 60 + 20}, 1700060400},
        // Leap day noon.
        {"UTC", 1709208000, {2024, 2, 29, 60, 4, 43200}, 1709251200},
        // Spring-forward day in central Europe: 23 hours long, midnight is 22:00 UTC.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711879200, {2024, 3, 31, 91, 0, 43200}, 1711922400},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " @ " + std::to_string(c.unix));
        ScopedTimeZone zone(c.zone);
        LocalDateTime f = Clock::LocalFields(c.unix);
        EXPECT_EQ(f.year, c.expected.year);
        EXPECT_EQ(f.month, c.expected.month);
        EXPECT_EQ(f.day, c.expected.day);
        EXPECT_EQ(f.dayOfYear, c.expected.dayOfYear);
        EXPECT_EQ(f.weekday, c.expected.weekday);
        EXPECT_EQ(f.secondsIntoDay, c.expected.secondsIntoDay);
        EXPECT_EQ(Clock::EndOfLocalDay(c.unix), c.endOfDay);
        // The last second of a day still ends at that midnight; midnight itself belongs to the next day.
        EXPECT_EQ(Clock::EndOfLocalDay(c.endOfDay - 1), c.endOfDay);
        EXPECT_GT(Clock::EndOfLocalDay(c.endOfDay), c.endOfDay);
    }
}

TEST(ClockTest, LocalNowIsTheWallClockInUnixSeconds) {
    int64_t now = Clock::LocalNow();
    EXPECT_GT(now, 1700000000); // after this code was written
    EXPECT_GE(Clock::LocalFields(now).year, 2023);
}
