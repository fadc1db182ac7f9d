// The façade's advertising side with both real wrappers over the desktop house-ad networks.
#include <gtest/gtest.h>

#include "engine/platform/MainThreadQueue.h"
#include "game/services/RQ_Ads.h"
#include "game/services/RQ_Ads_Backup.h"
#include "game/services/RQ_FakeReward.h"
#include "tests/game/services/ServicesHarness.h"

using namespace vaeloria;
using namespace vaeloria::test;

namespace {
// Watches a whole video: request, play to the end, close, and the result frame.
void WatchOne(Services& s, VideoRequest& r) {
    s.facade->Reward_Show(r.Callback());
    // The extra tenth of a second carries the clock past the end of the video, so the close that
    // follows counts as watched. Closed at 2 s instead, the same steps would answer false.
    s.Seconds(engine::HouseAdServer::VIDEO_SECONDS + 0.1);
    s.TapClose();
    // The result comes one frame after the network's close event, so results would still be empty
    // if a test read them straight after the tap.
    s.Seconds(0.1);
}

void UseBackupNetwork(Services& s) {
    // The network is chosen while the façade starts, so this has to run inside the setup function
    // given to Services. Stored later, it would count from the next start only.
    engine::PlayerPrefs::SetInt("Remote_BackupAds", 1); // the last fetch chose the backup network
}
} // namespace

TEST(AdvertisingTest, WatchedToTheEndReportsTrueAndCounts) {
    Services s;
    s.Ready();
    // Stops the test here if no video is ready, because Reward_Show would then answer false and
    // the later failures would hide the cause.
    ASSERT_TRUE(s.facade->RewardLoaded);
    VideoRequest r;
    WatchOne(s, r);
    EXPECT_EQ(r.results, std::vector<bool>{true});
    EXPECT_EQ(s.facade->numRewardToday, 1);
    // The counter is also written to the preferences, where the next start reads it back, so a
    // restart on the same day doesn't refill the allowance.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("numRewardToday"), 1);
    EXPECT_FALSE(s.facade->isRewardPlaying);
    // The primary wrapper's texts, in the order an SDK reports.
    EXPECT_EQ(s.Count("HandleRewardedAdOpening event received"), 1);
    EXPECT_EQ(s.Count("HandleRewardedAdRewarded event received for 1 reward"), 1);
    EXPECT_EQ(s.Count("HandleRewardedAdClosed event received"), 1);
    s.Seconds(1);
    EXPECT_TRUE(s.facade->RewardLoaded) << "the next video is loaded after the close";
}

TEST(AdvertisingTest, ClosedEarlyReportsFalseAndDoesNotCount) {
    Services s;
    s.Ready();
    VideoRequest r;
    s.facade->Reward_Show(r.Callback());
    s.Seconds(2);
    // The text counts down the seconds left, so three remaining after two played shows that the
    // close below lands before the reward is earned.
    ASSERT_EQ(s.screen()->countdown()->text(), "REWARD IN 3");
    s.TapClose();
    s.Seconds(0.1);
    EXPECT_EQ(r.results, std::vector<bool>{false});
    EXPECT_EQ(s.facade->numRewardToday, 0);
    EXPECT_EQ(s.Count("HandleRewardedAdRewarded"), 0);
}

TEST(AdvertisingTest, TheResultArrivesOneFrameAfterTheNetworkEvent) {
    Services s;
    s.Ready();
    VideoRequest r;
    s.facade->Reward_Show(r.Callback());
    s.Seconds(engine::HouseAdServer::VIDEO_SECONDS + 0.1);
    s.TapClose();
    // Here -1 means "not seen yet", so each variable keeps the first frame in which its event
    // shows up. Both are checked after the same Step: a result delivered together with the close
    // would give equal numbers and fail, while a close seen in frame 400 needs its result in frame
    // 401.
    int64_t closedAt = -1, resultAt = -1;
    for (int i = 0; i < 5; ++i) {
        s.engine.Step();
        if (closedAt < 0 && s.Count("HandleRewardedAdClosed")) closedAt = engine::Time::frameCount;
        if (resultAt < 0 && !r.results.empty()) resultAt = engine::Time::frameCount;
    }
    ASSERT_GE(closedAt, 0);
    EXPECT_EQ(resultAt, closedAt + 1);
}

TEST(AdvertisingTest, ASecondRequestWhileOneIsInProgressIsIgnored) {
    Services s;
    s.Ready();
    VideoRequest first, second;
    s.facade->Reward_Show(first.Callback());
    s.Seconds(1);
    s.facade->Reward_Show(second.Callback());
    // With the second already played this runs past the end of the first video, so the refused
    // request has neither cut it short nor restarted it.
    s.Seconds(engine::HouseAdServer::VIDEO_SECONDS);
    s.TapClose();
    s.Seconds(1);
    EXPECT_EQ(first.results, std::vector<bool>{true});
    EXPECT_TRUE(second.results.empty()) << "the ignored request's callback never runs";
    EXPECT_EQ(s.facade->numRewardToday, 1);
}

TEST(AdvertisingTest, TheDailyCapAnswersFalseWithoutShowingAndANewDayLiftsIt) {
    Services s;
    s.Ready();
    s.facade->maxRewardPerDay = 3; // after the remote values (the template's cap is larger)
    for (int i = 0; i < 3; ++i) {
        VideoRequest r;
        WatchOne(s, r);
        ASSERT_EQ(r.results, std::vector<bool>{true}) << "video " << i + 1;
        s.Seconds(1); // the next one loads
    }
    EXPECT_FALSE(s.facade->canRewardView());
    VideoRequest fourth;
    s.facade->Reward_Show(fourth.Callback());
    // No frame has run since the request: a reached cap is answered inside Reward_Show itself,
    // unlike a missing video, whose false comes one frame later.
    EXPECT_EQ(fourth.results, std::vector<bool>{false}) << "answered at once";
    // Gives a video started by mistake one frame to appear before the check that nothing is
    // showing.
    s.engine.Step();
    EXPECT_FALSE(s.ads().showing()) << "nothing was shown";
    EXPECT_FALSE(s.facade->isRewardPlaying);

    // Only the clock moves, with no restart, so canRewardView has to notice the new day itself.
    // The counter falls from 3 to 0 while the cap stays at 3. It still reads 0 at the end because
    // the new video is playing and counts only once watched.
    s.now += DAY; // the game is still running the next morning
    EXPECT_TRUE(s.facade->canRewardView());
    VideoRequest nextDay;
    s.facade->Reward_Show(nextDay.Callback());
    s.Seconds(0.1);
    EXPECT_TRUE(s.ads().showing());
    EXPECT_EQ(s.facade->numRewardToday, 0);
}

TEST(AdvertisingTest, TheDailyCounterStartsAgainOnALaterYearAndDay) {
    struct Case {
        const char* what;
        int64_t storedDay;
        int64_t storedYear; // 0: no year stored (an older store)
        int64_t today;      // unix seconds
        bool reset;
    };
    // Noon UTC keeps the local date on the same day for zones less than twelve hours from UTC,
    // which matters because the day of the year is taken in local time.
    const int64_t dec31_2025 = 1767182400; // 2025-12-31 12:00 UTC
    const int64_t jan1_2026 = dec31_2025 + DAY;
    const int64_t dec31_2024 = 1735646400; // a leap year's 31 December is day 366
    // The year decides before the day. Day 365 of 2025 against day 1 of 2026 resets although the
    // day number is smaller, and day 1 of 2027 against day 161 of 2026 keeps the count although
    // the day number is larger. Without a stored year, a smaller day number is taken as a new
    // year.
    const Case cases[] = {
        {"same day", 161, 2026, MIDYEAR, false},
        {"next day", 160, 2026, MIDYEAR, true},
        {"365 -> 1 January", 365, 2025, jan1_2026, true},
        {"366 of a leap year -> 1 January", 366, 2024, dec31_2024 + DAY, true},
        {"no year stored, smaller day: a new year", 365, 0, jan1_2026, true},
        {"no year stored, same day", 365, 0, dec31_2025, false},
        {"clock behind the stored date", 1, 2027, MIDYEAR, false},
    };
    for (const Case& c : cases) {
        Services s(engine::AdFill::FILL, [&](Services& s) {
            s.now = c.today;
            engine::PlayerPrefs::SetInt("dayofyear", c.storedDay);
            if (c.storedYear) engine::PlayerPrefs::SetInt("dayofyear_year", c.storedYear);
            // A count other than zero is needed to tell the two outcomes apart: 2 survives when
            // the day is unchanged, and 0 shows the reset.
            engine::PlayerPrefs::SetInt("numRewardToday", 2);
        });
        EXPECT_EQ(s.facade->numRewardToday, c.reset ? 0 : 2) << c.what;
    }
}

TEST(AdvertisingTest, TwoBattleEndsInsideTheIntervalShowOneInterstitial) {
    Services s;
    s.facade->StepTimeAds = 60;
    s.Seconds(61);
    s.facade->Interstitial_Show(); // the first battle ends
    s.Seconds(0.1);
    ASSERT_TRUE(s.ads().showing());
    s.Seconds(engine::HouseAdServer::INTERSTITIAL_CLOSABLE_SECONDS);
    s.TapClose();
    s.Seconds(20);
    s.facade->Interstitial_Show(); // a replay ends 20 s later
    s.Seconds(0.1);
    EXPECT_FALSE(s.ads().showing());
    EXPECT_EQ(s.Count("HandleAdOpened event received"), 1);
    // By now about 62 s have passed since the first ad was shown and just over 60 s since it was
    // closed, so the interval is over from either point. At the refused call only about 22 s had
    // passed since the show.
    s.Seconds(40);
    s.facade->Interstitial_Show(); // past the interval again
    s.Seconds(0.1);
    EXPECT_TRUE(s.ads().showing());
}

TEST(AdvertisingTest, AnInterstitialCannotBeClosedBeforeTwoSeconds) {
    Services s;
    s.Seconds(61);
    s.facade->Interstitial_Show();
    s.Seconds(1);
    EXPECT_FALSE(s.screen()->closeButton()->gameObject().activeInHierarchy());
    EXPECT_EQ(s.screen()->countdown()->text(), "CLOSE IN 1");
    // The button is hidden at this point, so the session is called directly to show that the
    // network side keeps the time limit too, not just the screen.
    s.ads().session()->Close(); // ignored while not closable
    s.Seconds(0.5);
    EXPECT_TRUE(s.ads().showing());
    // 1 s, 0.5 s and 0.6 s add up to 2.1 s, just past the limit, so the button can be tapped now.
    s.Seconds(0.6);
    s.TapClose();
    s.Seconds(0.1);
    EXPECT_FALSE(s.ads().showing());
    EXPECT_EQ(s.Count("HandleAdClosed event received"), 1);
}

TEST(AdvertisingTest, NoFillAnswersFalseOneFrameLater) {
    Services s(engine::AdFill::NOFILL);
    s.Ready();
    EXPECT_FALSE(s.facade->RewardLoaded);
    EXPECT_EQ(s.Count("HandleRewardedAdFailedToLoad event received with message: No fill"), 1);
    VideoRequest r;
    s.facade->Reward_Show(r.Callback());
    // The false must not arrive inside the call, so a caller can finish its own setup before its
    // callback runs; the single Step below delivers it.
    EXPECT_TRUE(r.results.empty());
    s.engine.Step();
    EXPECT_EQ(r.results, std::vector<bool>{false});
}

TEST(AdvertisingTest, AVideoThatFailsToShowAnswersFalseAndVideosComeBack) {
    // Both wrappers must behave alike towards the caller. They differ only in the text they log,
    // which is why the expected line is picked by network.
    for (bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "backup network" : "primary network");
        Services s(engine::AdFill::FAIL_SHOW, [&](Services& s) {
            if (backup) UseBackupNetwork(s);
        });
        s.Ready();
        ASSERT_TRUE(s.facade->RewardLoaded);
        VideoRequest failed;
        s.facade->Reward_Show(failed.Callback());
        s.Seconds(0.2);
        EXPECT_EQ(failed.results, std::vector<bool>{false});
        EXPECT_FALSE(s.facade->isRewardPlaying);
        EXPECT_EQ(s.Count(backup ? "Error showing Ad Unit rewardedVideo: VIDEO_PLAYER_ERROR"
                                 : "HandleRewardedAdFailedToShow event received with message: "),
                  1);
        // The network recovers: the next request shows and is watched.
        s.ads().fill = engine::AdFill::FILL;
        // A second lets the wrapper load a new video after the failure; without one the next
        // request would answer false.
        s.Seconds(1);
        VideoRequest next;
        WatchOne(s, next);
        EXPECT_EQ(next.results, std::vector<bool>{true});
    }
}

TEST(AdvertisingTest, TheBackupNetworkReportsSkippedAndCompletedVideos) {
    Services s(engine::AdFill::FILL, UseBackupNetwork);
    s.Ready();
    ASSERT_TRUE(s.facade->RewardLoaded);
    EXPECT_EQ(s.Count("[RQ_Ads] initialisation complete"), 0) << "the primary network stays idle";
    VideoRequest skipped, watched;
    s.facade->Reward_Show(skipped.Callback());
    s.Seconds(1);
    s.TapClose();
    // Time for the next video to load after the skipped one, as the second request needs one
    // ready.
    s.Seconds(1);
    WatchOne(s, watched);
    EXPECT_EQ(skipped.results, std::vector<bool>{false});
    EXPECT_EQ(watched.results, std::vector<bool>{true});
    EXPECT_EQ(s.facade->numRewardToday, 1);
}

TEST(AdvertisingTest, ANetworkThatNeverAnswersIsClearedAfterAMinute) {
    // A network that opens videos and then goes silent.
    struct Silent : engine::AdNetworkSdk {
        struct Video : engine::RewardedAd {
            void LoadAd() override {
                // Posted rather than called directly, so the loaded event arrives from the main
                // thread queue after LoadAd has returned.
                engine::MainThreadQueue::Post([this] { onAdLoaded(); });
            }
            bool IsLoaded() const override { return true; }
            // Opens nothing and raises no event, neither closed nor failed, so only the façade's
            // own time limit can end the request.
            void Show() override {}
        };
        void Initialize(std::function<void()> done) override { done(); }
        void SetPauseOnBackground(bool) override {}
        std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&) override {
            return nullptr;
        }
        std::unique_ptr<engine::RewardedAd> CreateRewarded(const std::string&) override {
            return std::make_unique<Video>();
        }
        std::unique_ptr<engine::BannerView> CreateBanner(const std::string&) override { return nullptr; }
    };
    double real = 0;
    Services s(engine::AdFill::FILL, [&](Services& s) {
        s.platform.SetPrimaryAds(std::make_unique<Silent>());
        // The time limit reads this clock instead of game time, so the test can jump a minute
        // without playing it. The variable is captured by reference and declared before the
        // harness, so it outlives it.
        RQ_Interface::realNow = [&real] { return real; };
    });
    RQ_Ads::Current()->Reward_Request();
    // Runs enough frames for the queue to deliver the posted onAdLoaded before the video is
    // requested.
    s.Seconds(0.5);
    VideoRequest r;
    s.facade->Reward_Show(r.Callback());
    // Game time moves by a tenth of a second while the real clock stands at 59, just inside the 60
    // s limit; 60.5 below is just past it.
    real = 59;
    s.Seconds(0.1);
    EXPECT_TRUE(r.results.empty());
    EXPECT_TRUE(s.facade->isRewardPlaying);
    real = 60.5;
    s.Seconds(0.1);
    EXPECT_EQ(r.results, std::vector<bool>{false});
    EXPECT_FALSE(s.facade->isRewardPlaying);
    EXPECT_EQ(s.Count("no result for the rewarded video after 60 s"), 1);
    // A result turning up late is dropped; a new request is accepted.
    RQ_Ads::Current()->FakeRewardResult(true);
    // Still the single false from the time limit: the late true neither reaches the old callback
    // nor raises the day's counter.
    EXPECT_EQ(r.results, std::vector<bool>{false});
    EXPECT_EQ(s.facade->numRewardToday, 0);
    VideoRequest again;
    s.facade->Reward_Show(again.Callback());
    EXPECT_TRUE(s.facade->isRewardPlaying);
}

TEST(AdvertisingTest, ThePlaceholderRewardPanelReportsThroughThePrimaryWrapper) {
    Services s;
    s.Ready();
    for (bool watched : {false, true}) {
        VideoRequest r;
        // The callback is set on the wrapper directly, without Reward_Show, so this checks only
        // the path from the panel's two buttons to the wrapper's result. One frame after the click
        // must both deliver the answer and remove the panel.
        RQ_Ads::Current()->OnRewardResult = r.Callback();
        auto* panel = RQ_FakeReward::Build(nullptr);
        s.engine.Step(); // the panel starts
        (watched ? panel->GetReward : panel->Cancel)->Click();
        s.engine.Step();
        EXPECT_EQ(r.results, std::vector<bool>{watched});
        EXPECT_EQ(engine::FindObjectOfType<RQ_FakeReward>(), nullptr) << "the panel is gone";
    }
}
