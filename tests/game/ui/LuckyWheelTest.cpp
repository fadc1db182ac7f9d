// The lucky wheel page on the real booted game: its rounds, the stored moment of the next free spin, the
// payout's coins, and the wheel's own arithmetic.
#include <gtest/gtest.h>

#include "engine/platform/HouseAdServer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgets/UIFormat.h"
#include "game/data/DataManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/CollectingManager.h"
#include "game/ui/screens/LuckyWheelView.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/MiniGame_Controller.h"
#include "game/ui/screens/PrizeWheel.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;
using engine::PlayerPrefs;

namespace {
constexpr int64_t NOW = 1'800'000'000; // a fixed moment on the trusted clock

// Replaces the wheel's clock with one the test controls and starts without a stored moment. The
// time stands still unless a test changes now, so stored moments can be compared exactly even
// after many engine steps. A test that needs a stored moment at opening must write it before it
// builds WheelPage, because the page reads it while opening.
struct LuckyWheelTest : ::testing::Test {
    int64_t now = NOW;
    void SetUp() override {
        // The lambda reads now through this, so a later change to the field would be seen at once.
        MiniGame_Controller::SetClock([this] { return now; });
        PlayerPrefs::DeleteKey(MiniGame_Controller::NEXT_SPIN_KEY);
    }
    void TearDown() override {
        // The clock holds a pointer to this fixture and has to be removed before the fixture is
        // gone.
        MiniGame_Controller::SetClock(nullptr);
        PlayerPrefs::DeleteKey(MiniGame_Controller::NEXT_SPIN_KEY);
    }
    static void StoreNextSpin(int64_t at) { MiniGame_Controller::WriteNextSpin(at); }
    // Goes through the wheel's own decoder. If the text cannot be decoded the test is marked as
    // failed, and at keeps its 0 unless the decoder wrote to it.
    static int64_t StoredNextSpin() {
        int64_t at = 0;
        EXPECT_TRUE(MiniGame_Controller::DecodeMoment(
            PlayerPrefs::GetString(MiniGame_Controller::NEXT_SPIN_KEY), at));
        return at;
    }
};

// The wheel page of a booted game, opened.
struct WheelPage {
    MenuGame g;
    LuckyWheelView* view = nullptr;
    MiniGame_Controller* ctl = nullptr;
    PrizeWheel* wheel = nullptr;

    // A constructor cannot use ASSERT, so it stops at the first missing piece and leaves the
    // remaining pointers null. Tests assert Ready() before touching view, ctl or wheel.
    WheelPage() {
        if (!g.Open(ViewIndex::LukyWheel)) return;
        view = g.ViewOf<LuckyWheelView>(ViewIndex::LukyWheel);
        ctl = view ? view->SpinControler.Get() : nullptr;
        wheel = ctl ? ctl->_Game.Get() : nullptr;
    }
    bool Ready() const { return view && ctl && wheel; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
    // Sixty steps make one second. The cast cuts off fractions, and the extra step makes up for
    // it: 0.5 seconds become 30 + 1 = 31 steps.
    void Seconds(float s) { g.Step(int(s * 60) + 1); }
    // Lets the wheel turn to its stop.
    void SpinToStop() {
        // Allows the wheel's own spin time plus ten frames. A failed ASSERT leaves just this
        // helper, not the test.
        ASSERT_TRUE(g.StepUntil([this] { return !ctl->spining; }, int(wheel->spinSeconds * 60) + 10));
    }
    // Null when nothing is open and also when the top dialog is of another kind.
    MessageDialog* Message() const { return dynamic_cast<MessageDialog*>(DialogManager::I()->TopDialog()); }
    // Plays the house video to its end (watched) or closes it early.
    void Video(bool watch) {
        if (watch)
            Seconds(engine::HouseAdServer::VIDEO_SECONDS + 0.1f);
        else
            Seconds(0.5f);
        auto* screen = engine::FindObjectOfType<HouseAdScreen>();
        ASSERT_NE(screen, nullptr);
        // Both ways end with the same close button; how long the video has run decides whether it
        // counts as watched.
        screen->closeButton()->Click();
        Seconds(0.2f);
    }
    void VideoLoaded() {
        RQ_Interface* ads = RQ_Interface::Current();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(g.StepUntil([ads] { return ads->RewardLoaded; }, 240));
    }
};
} // namespace

TEST_F(LuckyWheelTest, TheFirstStartIsTwoDaysAwayAndOffersTheFreeSpinThenPaysItWithCoins) {
    WheelPage p;
    ASSERT_TRUE(p.Ready());
    // No "NextLuckySpin": two days ago, past the reset threshold (a day less one round's wait).
    ASSERT_LT(p.ctl->_TimeToReset - p.ctl->_TimeToNextRound, MiniGame_Controller::ABSENT_AGE);
    // State 0 is the running cycle with spins on offer; the waiting state seen in a later test is
    // -1.
    EXPECT_EQ(p.ctl->stateID, 0);
    EXPECT_EQ(p.ctl->mNumFreeRounds, p.ctl->_InitialFreeRounds);
    EXPECT_TRUE(p.Shown(p.view->BTN_FREE_SPIN));
    EXPECT_FALSE(p.Shown(p.view->BTN_VIDEO_SPIN));
    EXPECT_FALSE(p.Shown(p.view->COUNTDOWN));

    // Balance and label are remembered separately because they part ways: the money is added when
    // the wheel stops, the label follows as the coins land.
    const int before = DataManager::I()->money();
    const std::string shownBefore = p.view->LBL_MONEY->text();
    p.view->OnSpin();
    ASSERT_TRUE(p.ctl->spining);
    EXPECT_EQ(p.ctl->mNumFreeRounds, p.ctl->_InitialFreeRounds - 1);
    EXPECT_FALSE(p.Shown(p.view->BTN_FREE_SPIN)) << "no button acts while the wheel turns";

    // Back and settings do nothing mid-spin.
    p.Seconds(1);
    // Called directly, so the refusal has to come from the handlers and not from hidden buttons.
    // The wheel must still be turning after these one and a half seconds.
    p.view->OnBack();
    p.view->OnSetting();
    p.Seconds(0.5f);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::LukyWheel);
    EXPECT_TRUE(p.ctl->spining);

    p.SpinToStop();
    // id_result is an index into the list of prizes. It is read after the stop, and at() throws if
    // the index is out of range.
    const int prize = p.wheel->numb_item.at(size_t(p.wheel->id_result));
    // Works out the slice again from the final angle, so the picture and the payment cannot
    // disagree unnoticed.
    EXPECT_EQ(p.wheel->SliceAt(p.wheel->angle), p.wheel->id_result) << "the pointer shows the slice paid";
    EXPECT_EQ(DataManager::I()->money(), before + prize);
    MessageDialog* box = p.Message();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title->text(), "Success");
    EXPECT_EQ(box->msg->text(), "YOUR REWARD\n<color=#FFF600>" +
                                    engine::UIFormat::Number(int64_t(prize), "0,0") + "</color><sprite=0>");
    EXPECT_EQ(p.view->LBL_MONEY->text(), shownBefore) << "the balance counts up only as the coins land";

    // Closing the box sends the coins; the balance label reaches the new balance coin by coin.
    box->OnBack();
    // Chosen to fall between the first and the last coin's landing. A change to the coins' timing
    // can move this window and fail the two checks below, even when the final balance is right.
    p.Seconds(0.8f);
    auto* coins = engine::FindObjectOfType<CollectingEffectController>();
    ASSERT_NE(coins, nullptr);
    EXPECT_NE(p.view->LBL_MONEY->text(), shownBefore) << "the first coin has landed";
    EXPECT_NE(p.view->LBL_MONEY->text(), MenuBalanceText()) << "later coins are still in the air";
    p.Seconds(2);
    EXPECT_EQ(p.view->LBL_MONEY->text(), MenuBalanceText());

    // The free spin used, video spins follow, each stamping the moment.
    EXPECT_TRUE(p.Shown(p.view->BTN_VIDEO_SPIN));
    // The stored moment is the present one, neither ahead nor long past: no countdown is due and
    // no new free spin either.
    EXPECT_EQ(StoredNextSpin(), now);
    // Settings work again once the wheel stands.
    p.view->OnSetting();
    p.Seconds(0.2f);
    EXPECT_EQ(DialogManager::I()->TopDialog()->dialogID, DialogIndex::SettingDialog);
}

// The app sent to the background at the prize and back before the page moved on: the spin just paid is used.
TEST_F(LuckyWheelTest, ThePayoutKeepsItsSpinUsedWhenTheAppComesBackAtOnce) {
    WheelPage p;
    ASSERT_TRUE(p.Ready());
    p.view->OnSpin();
    p.SpinToStop();
    ASSERT_NE(p.Message(), nullptr);
    EXPECT_EQ(StoredNextSpin(), now) << "stored with the payout, not a moment later";
    // Coming back makes the controller read the stored moment again. An age of zero is far below
    // the reset threshold, so no free spin returns. If the moment were written only after the box
    // closed, this read would find none and give the spin out again.
    p.ctl->OnApplicationFocus(true);
    EXPECT_EQ(p.ctl->mNumFreeRounds, 0);
    EXPECT_FALSE(p.Shown(p.view->BTN_FREE_SPIN));
    // Lets the page finish its own delayed move to the next round, which must not bring the free
    // spin back either.
    p.Seconds(2);
    EXPECT_FALSE(p.Shown(p.view->BTN_FREE_SPIN));
    EXPECT_TRUE(p.Shown(p.view->BTN_VIDEO_SPIN));
}

TEST_F(LuckyWheelTest, VideoSpinsRunOutIntoACountdownAndComeBackWhenItEnds) {
    // Has to come before WheelPage, which reads the moment as it opens. One minute is too recent
    // for a new free spin and, being past, needs no countdown.
    StoreNextSpin(now - 60); // a minute past: video spins, no free one
    WheelPage p;
    ASSERT_TRUE(p.Ready());
    p.VideoLoaded();
    EXPECT_EQ(p.ctl->mNumFreeRounds, 0);
    ASSERT_TRUE(p.Shown(p.view->BTN_VIDEO_SPIN));

    // A video closed early spends no spin.
    p.view->OnViewAdsSpin();
    p.Video(false);
    ASSERT_NE(p.Message(), nullptr);
    EXPECT_EQ(p.Message()->title->text(), "Reward Failed");
    EXPECT_EQ(p.Message()->msg->text(), "Check your network and try again!");
    // Closed so that the next Message() finds the payout box and not this one.
    p.Message()->OnBack();
    // Counts the video spins already used; a failed video leaves it at zero.
    EXPECT_EQ(p.ctl->mNumPayedRounds, 0);
    EXPECT_FALSE(p.ctl->spining);

    const int before = DataManager::I()->money();
    int paid = 0;
    // Uses up the video spins one by one. Each round needs a freshly loaded video, a watched run,
    // the stop, a closed payout box and then the wheel's pause before the next round. Leaving out
    // the pause would ask for a spin before the page offers one again.
    for (int i = 0; i < p.ctl->_InitialVideoRounds; ++i) {
        SCOPED_TRACE(i);
        p.VideoLoaded();
        p.view->OnViewAdsSpin();
        p.Video(true);
        ASSERT_TRUE(p.ctl->spining);
        p.SpinToStop();
        // Added up here because the next spin overwrites id_result.
        paid += p.wheel->numb_item.at(size_t(p.wheel->id_result));
        ASSERT_NE(p.Message(), nullptr);
        p.Message()->OnBack();
        p.Seconds(p.wheel->_TimeNewRound + 0.1f);
    }
    EXPECT_EQ(DataManager::I()->money(), before + paid);
    EXPECT_TRUE(p.Shown(p.view->COUNTDOWN));
    EXPECT_FALSE(p.Shown(p.view->BTN_VIDEO_SPIN));
    // The last spin stores a moment one waiting time ahead; that is what separates it from the
    // earlier spins, which store the present.
    EXPECT_EQ(StoredNextSpin(), now + p.ctl->_TimeToNextRound);
    EXPECT_EQ(p.view->LBL_STATUS->text(), "Come back soon for more spins");

    // The last second of the wait: then the video spins are offered again.
    p.ctl->countdowntime = 1.0f;
    // The countdown runs on engine time, not on the fixed clock, so shortening it and stepping a
    // little past one second ends the wait.
    p.Seconds(1.2f);
    EXPECT_FALSE(p.Shown(p.view->COUNTDOWN));
    EXPECT_TRUE(p.Shown(p.view->BTN_VIDEO_SPIN));
    EXPECT_EQ(p.ctl->mNumPayedRounds, 0);
}

TEST_F(LuckyWheelTest, AStoredMomentAheadCountsDownAndOneFarAheadWaitsOneRoundAtMost) {
    WheelPage p;
    ASSERT_TRUE(p.Ready());
    {
        // Two hours, five minutes and three seconds are 7503 seconds ahead, less than one round's
        // wait, so the moment is taken as it is.
        StoreNextSpin(now + 2 * 3600 + 5 * 60 + 3);
        p.ctl->InitGame(); // as on coming back to the app
        EXPECT_EQ(p.ctl->stateID, -1);
        EXPECT_EQ(p.ctl->mNumFreeRounds, 0);
        // Waiting is shown by marking all video spins as used, so the count equals the full
        // allowance.
        EXPECT_EQ(p.ctl->mNumPayedRounds, p.ctl->_InitialVideoRounds) << "no video spins while waiting";
        EXPECT_FLOAT_EQ(p.ctl->countdowntime, 2 * 3600 + 5 * 60 + 3);
        EXPECT_TRUE(p.Shown(p.view->COUNTDOWN));
        // One step takes a sixtieth of a second off 7503, and the display drops the fraction:
        // 7502.98 reads 02:05:02.
        p.g.Step(1);
        EXPECT_EQ(p.ctl->CountTimeText->text(), "02:05:02") << "the first frame of the count";
        // 121 more steps make 122 in all, a little over two seconds, leaving about 7500.97, which
        // reads 02:05:00.
        p.Seconds(2);
        EXPECT_EQ(p.ctl->CountTimeText->text(), "02:05:00");
        EXPECT_EQ(StoredNextSpin(), now + 2 * 3600 + 5 * 60 + 3) << "waiting does not move the moment";
    }
    {
        // A clock that jumped back leaves a moment days ahead.
        StoreNextSpin(now + 9 * 24 * 3600);
        // Nine days ahead is longer than any wait the wheel hands out. It is cut to one round and
        // the stored moment is rewritten, so later reads agree with the countdown shown.
        p.ctl->InitGame();
        EXPECT_EQ(p.ctl->stateID, -1);
        EXPECT_FLOAT_EQ(p.ctl->countdowntime, float(p.ctl->_TimeToNextRound));
        EXPECT_EQ(StoredNextSpin(), now + p.ctl->_TimeToNextRound);
    }
}

TEST_F(LuckyWheelTest, AnUnreadableStoredMomentReadsAsAbsent) {
    // Written before the page opens. Text that does not decode must lead to the same first start
    // as a missing key, not to an error or an endless wait.
    PlayerPrefs::SetString(MiniGame_Controller::NEXT_SPIN_KEY, "soon");
    WheelPage p;
    ASSERT_TRUE(p.Ready());
    EXPECT_EQ(p.ctl->stateID, 0) << "a new cycle with the free spin";
    EXPECT_EQ(p.ctl->mNumFreeRounds, p.ctl->_InitialFreeRounds);
}

// Fractions are cut, not rounded: 59.9 reads 59. Anything below zero reads as zero. Hours do not
// wrap at a day and may take three digits: 360061 seconds read 100:01:01.
TEST(LuckyWheelFormatTest, TheCountdownShowsWholeHoursMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{2 * 3600 + 5 * 60 + 3, "02:05:03"},
                 {59.9f, "00:00:59"},
                 {0, "00:00:00"},
                 {-4, "00:00:00"},
                 {100 * 3600 + 61, "100:01:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(MiniGame_Controller::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST(LuckyWheelFormatTest, TheStoredMomentIsTheBinaryFormOfAUtcDateTime) {
    // Takes off the remainder of the day, which gives a moment at midnight UTC: 1800000000 - 28800
    // = 1799971200.
    const int64_t unix = 1'800'000'000 - 1'800'000'000 % 86400;
    const std::string text = MiniGame_Controller::EncodeMoment(unix);
    int64_t back = 0;
    ASSERT_TRUE(MiniGame_Controller::DecodeMoment(text, back));
    EXPECT_EQ(back, unix);
    // The text is a decimal 64-bit number whose top two bits hold the kind of time; this bit alone
    // marks UTC.
    EXPECT_EQ(std::stoll(text) & 0x4000000000000000LL, 0x4000000000000000LL);
    // The lower 62 bits count steps of 100 nanoseconds from the start of year 1. Dividing by ten
    // million gives seconds, and the subtracted constant is the seconds from year 1 to 1970.
    EXPECT_EQ((std::stoll(text) & 0x3FFFFFFFFFFFFFFFLL) / 10000000LL - 62135596800LL, unix);
    // Covers empty text, digits with a trailing letter, plain words and a number too large for 64
    // bits.
    for (const char* bad : {"", "12x", "soon", "99999999999999999999999"})
        EXPECT_FALSE(MiniGame_Controller::DecodeMoment(bad, back)) << bad;
}

TEST(PrizeWheelTest, TheWeightedPickAndTheStopAngleLandOnTheChosenSlice) {
    PrizeWheel w;
    w.numb_item = {10, 20, 30, 40};
    w.weights = {1, 0, 3}; // the fourth slice counts 1
    const struct {
        float u;
        int slice;
    } picks[] = {{0.0f, 0}, {0.19f, 0}, {0.2f, 2}, {0.79f, 2}, {0.8f, 3}, {0.999f, 3}};
    for (const auto& c : picks)
        EXPECT_EQ(w.PickSlice(c.u), c.slice) << c.u;

    // Five whole turns come first, and then less than one more to reach the slice, so the distance
    // lies from 1800 up to but not including 2160 degrees. The starting angles include a negative
    // one, because the wheel may be resting anywhere when a spin begins.
    w.turns = 5;
    for (float from : {0.0f, 17.0f, 300.0f, -45.0f})
        for (int slice = 0; slice < 4; ++slice)
            for (float offset : {-0.35f, 0.0f, 0.35f}) {
                const float stop = w.StopAngle(from, slice, offset);
                EXPECT_EQ(w.SliceAt(stop), slice) << from << " " << slice << " " << offset;
                EXPECT_GE(stop - from, 5 * 360.0f);
                EXPECT_LT(stop - from, 6 * 360.0f);
            }
    EXPECT_EQ(w.SliceAt(0.0f), 0) << "unturned, slice 0 starts under the pointer";
    // Negative angles are valid input; turning that way brings slice 1 under the pointer.
    EXPECT_EQ(w.SliceAt(-100.0f), 1);
}
