#include <gtest/gtest.h>

#include "engine/platform/TrustedClock.h"

using namespace engine;

namespace {
struct TrustedClockTest : ::testing::Test {
    int64_t wall = 1'700'000'000; // unix seconds
    int64_t mono = 50'000;        // ms
    TrustedClock MakeClock() {
        return TrustedClock([this] { return wall; }, [this] { return mono; });
    }
};
} // namespace

TEST_F(TrustedClockTest, DeviceClockJumpsDoNotMoveItButMonotonicTimeDoes) {
    TrustedClock clock = MakeClock();
    EXPECT_EQ(clock.Now(), 1'700'000'000);
    wall += 86'400; // the player sets the device a day ahead
    EXPECT_EQ(clock.Now(), 1'700'000'000);
    wall -= 3 * 86'400; // or three days back
    EXPECT_EQ(clock.Now(), 1'700'000'000);
    mono += 90'500; // 90.5 real seconds pass
    EXPECT_EQ(clock.Now(), 1'700'000'090);
    EXPECT_EQ(clock.LastTrusted(), clock.Now());
}

TEST_F(TrustedClockTest, RestoreNeverLetsTimeRunBackwardsAcrossRuns) {
    TrustedClock first = MakeClock();
    mono += 600'000;
    int64_t stored = first.LastTrusted(); // saved in prefs at exit
    EXPECT_EQ(stored, 1'700'000'600);

    // Next run: the device clock was set back a week to claim a reward again.
    wall = 1'700'000'000 - 7 * 86'400;
    TrustedClock second = MakeClock();
    second.Restore(stored);
    EXPECT_EQ(second.Now(), stored);
    mono += 2'000;
    EXPECT_EQ(second.Now(), stored + 2);

    // An older stored value never pulls the clock back.
    second.Restore(stored - 1'000);
    EXPECT_EQ(second.Now(), stored + 2);
}

TEST_F(TrustedClockTest, MonotonicSourceGoingBackDoesNotReverseTheClock) {
    TrustedClock clock = MakeClock();
    mono -= 10'000;
    EXPECT_EQ(clock.Now(), 1'700'000'000);
}

TEST_F(TrustedClockTest, ForwardClockAtStartIsBelievedWithoutANetworkSource) {
    // The documented limit: a jump made before the game starts is taken as the truth at that start.
    wall += 86'400;
    TrustedClock clock = MakeClock();
    clock.Restore(1'700'000'000);
    EXPECT_EQ(clock.Now(), 1'700'086'400);
}

TEST(TrustedClockDeviceTest, RealSourcesMoveForwardOnly) {
    TrustedClock clock;
    int64_t a = clock.Now();
    int64_t m = TrustedClock::MonotonicMs();
    EXPECT_GE(TrustedClock::MonotonicMs(), m);
    EXPECT_GE(clock.Now(), a);
}
