#pragma once
// A wall clock the player cannot wind forward while the game runs, for daily rewards and timers.
//
//   Now() = anchorWall + (monotonicNow - anchorMonotonic)
//
// The anchor is the wall clock read at construction, raised to the last trusted time the game persisted
// (Restore), so time never runs backwards across sessions. After that only the monotonic clock moves it:
// changing the device clock while the game runs changes nothing here. The monotonic source counts time the
// device spends asleep (CLOCK_BOOTTIME on Linux and Android), so a phone left in a pocket still earns its
// timers.
//
// Known limit: without a network time source, a device clock moved forward *before* the game starts is
// believed at that start. Restore only guards against the clock going back (a claimed reward cannot be
// claimed again by rewinding the clock, since the persisted time wins).
#include <cstdint>
#include <functional>

namespace engine {

class TrustedClock {
public:
    // Wall: unix seconds. Monotonic: milliseconds since any fixed origin, never decreasing.
    using Source = std::function<int64_t()>;

    // The device's clocks: Clock::LocalNow and the platform's monotonic clock.
    TrustedClock();
    // Injected clocks, for tests. Both must be callable; the anchor is taken now.
    TrustedClock(Source wallSeconds, Source monotonicMs);

    // Trusted unix seconds now.
    int64_t Now() const;
    // Raises the clock to `lastTrustedUnix` if it is behind (the device clock was set back since the last
    // run). Call once at start with the value the game stored from LastTrusted().
    void Restore(int64_t lastTrustedUnix);
    // The value to persist (in prefs) so the next run can Restore it. Same as Now().
    int64_t LastTrusted() const { return Now(); }

    // The platform's monotonic clock in milliseconds (counts device sleep where the platform can).
    static int64_t MonotonicMs();

private:
    Source _wall;
    Source _monotonic;
    int64_t _anchorWall = 0;      // unix seconds
    int64_t _anchorMonotonic = 0; // milliseconds
};

} // namespace engine
