/*
 * Derives the current time from one wall-clock reading plus the monotonic time elapsed since it
 * was taken. The two anchors form a pair: they are read together at construction and replaced
 * together when a later persisted time is restored.
 */
#include "engine/platform/TrustedClock.h"

#include <cassert>
#include <chrono>
#include <ctime>

#include "engine/platform/Clock.h"

namespace engine {

int64_t TrustedClock::MonotonicMs() {
#if defined(__linux__) && defined(CLOCK_BOOTTIME)
    // Unlike steady_clock (CLOCK_MONOTONIC), BOOTTIME keeps counting while the phone sleeps.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TrustedClock::TrustedClock() : TrustedClock(&Clock::LocalNow, &TrustedClock::MonotonicMs) {}

TrustedClock::TrustedClock(Source wallSeconds, Source monotonicMs)
    : _wall(std::move(wallSeconds)), _monotonic(std::move(monotonicMs)) {
    assert(_wall && _monotonic && "TrustedClock needs both clock sources");
    _anchorWall = _wall();
    _anchorMonotonic = _monotonic();
}

int64_t TrustedClock::Now() const {
    int64_t elapsedMs = _monotonic() - _anchorMonotonic;
    if (elapsedMs < 0) elapsedMs = 0; // a broken source must not run the clock backwards
    // Whole seconds only: 1999 ms elapsed adds 1. The anchor is left untouched, so the dropped
    // remainder does not build up over calls.
    return _anchorWall + elapsedMs / 1000;
}

void TrustedClock::Restore(int64_t lastTrustedUnix) {
    if (lastTrustedUnix <= Now()) return;
    _anchorWall = lastTrustedUnix;
    // Moves with the wall anchor, or time elapsed before the restore would be counted again:
    // restoring 2000 after 50 s would read 2050.
    _anchorMonotonic = _monotonic();
}

} // namespace engine
