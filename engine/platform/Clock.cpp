#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::tm ToLocalTm(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm); // POSIX, re-entrant; the C localtime shares one static buffer
    return tm;
}
} // namespace

int64_t Clock::LocalNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Clock::LocalFields(int64_t unixSeconds) {
    std::tm tm = ToLocalTm(unixSeconds);
    LocalDateTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.dayOfYear = tm.tm_yday + 1;
    out.weekday = tm.tm_wday;
    out.secondsIntoDay = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return out;
}

int64_t Clock::EndOfLocalDay(int64_t unixSeconds) {
    std::tm tm = ToLocalTm(unixSeconds);
    // Local midnight of the next day; mktime normalises day 32 and picks the right daylight-saving offset.
    tm.tm_mday += 1;
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    std::time_t next = std::mktime(&tm);
    if (next == static_cast<std::time_t>(-1))
        return unixSeconds + 86400 - LocalFields(unixSeconds).secondsIntoDay;
    return static_cast<int64_t>(next);
}

void Clock::RefreshTimeZone() {
    tzset();
}

} // namespace engine
