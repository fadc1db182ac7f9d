#pragma once
// The device's wall clock and its local calendar. The wall clock is whatever the player set, so anything
// that grants rewards by time should read TrustedClock instead; this is for display and day boundaries.
#include <cstdint>

namespace engine {

// Calendar fields of one instant in the device's local time zone (daylight saving applied).
struct LocalDateTime {
    int year = 1970;
    int month = 1;          // 1..12
    int day = 1;            // day of the month, 1..31
    int dayOfYear = 1;      // 1..366
    int weekday = 4;        // 0 = Sunday .. 6 = Saturday
    int secondsIntoDay = 0; // 0..86399 (a daylight-saving day is shorter or longer; this is wall seconds)
};

class Clock {
public:
    // Wall-clock time now, in unix seconds (UTC based; the name says it is the device's own clock).
    static int64_t LocalNow();
    // Local calendar fields of `unixSeconds`, read with the platform's current time zone (TZ on desktop).
    static LocalDateTime LocalFields(int64_t unixSeconds);
    // The first unix second of the local day after the one holding `unixSeconds`: the moment a daily timer
    // resets. Handles daylight-saving days (23 or 25 hours long).
    static int64_t EndOfLocalDay(int64_t unixSeconds);
    // Re-reads the platform's time-zone setting (after a test or the OS changes TZ).
    static void RefreshTimeZone();
};

} // namespace engine
