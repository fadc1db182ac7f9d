// The daily login calendar and the free money offer on the real booted game's menu.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/HouseAdServer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIFormat.h"
#include "game/data/DataManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/DailyLoginDialog.h"
#include "game/ui/screens/FreeMoneyDialog.h"
#include "game/ui/screens/MenuView.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
constexpr int DAY7 = DataManager::LOGIN_DAY7_WARRIOR;
constexpr int DAY14 = DataManager::LOGIN_DAY14_WARRIOR;

// Noon of a local calendar day, in unix seconds.
int64_t LocalNoon(int year, int month, int day) {
    // The tm fields count years from 1900 and months from 0, so 5 December 2026 goes in as 126, 11
    // and 5. A tm_isdst of -1 leaves mktime to work out daylight saving, and noon keeps an hour's
    // shift from moving the result to another day.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t));
}

struct Menu {
    MenuGame g;
    int64_t now = LocalNoon(2026, 12, 5);
    Menu() {
        // The clock reads now through this on each call, so the fixture has to stay where it was
        // built while the clock is set.
        DailyLoginDialog::SetClock([this] { return now; });
    }
    // The clock is static and outlives the fixture. Left in place, it would read a destroyed now
    // in the next test.
    ~Menu() { DailyLoginDialog::SetClock(nullptr); }
    GameSaveData& save() { return DataManager::I()->saveData; }
    // Time runs at 60 steps a second, and the extra step makes up for the fraction the cast drops:
    // 0.2 s gives 12 + 1 = 13 steps.
    void Seconds(float s) { g.Step(int(s * 60) + 1); }
    // For true, the ad has to load by itself within 240 steps; for false, the flag is simply
    // cleared. A failed ASSERT here leaves only this helper, so the calling test carries on.
    void VideoLoaded(bool loaded) {
        RQ_Interface* ads = RQ_Interface::Current();
        ASSERT_NE(ads, nullptr);
        if (loaded) {
            ASSERT_TRUE(g.StepUntil([ads] { return ads->RewardLoaded; }, 240));
        }
        ads->RewardLoaded = loaded;
    }
    // The video has to run past its full length before the close button is clicked. The steps
    // after the click give the reward time to arrive before a test checks it.
    void WatchVideo() {
        Seconds(engine::HouseAdServer::VIDEO_SECONDS + 0.1f);
        auto* screen = engine::FindObjectOfType<HouseAdScreen>();
        ASSERT_NE(screen, nullptr);
        screen->closeButton()->Click();
        Seconds(0.2f);
    }
    // Gives null when the dialog on top is of another type or there is none, so tests check the
    // result before using it.
    DailyLoginDialog* Open() {
        DialogManager::Show(DialogIndex::DailyLoginDialog);
        g.Step(2);
        return dynamic_cast<DailyLoginDialog*>(DialogManager::I()->TopDialog());
    }
    static bool Enabled(DailyLoginDialog* d) {
        return d->BTN_COLLECT_BALL->GetComponent<engine::Button>()->interactable;
    }
};
} // namespace

TEST(DailyLoginTest, TheSeventhPointGivesLyraOnceAndClosingPresentsHerThenTheMenu) {
    Menu m;
    ASSERT_FALSE(DataManager::I()->IsUnlockCharacter(DAY7));
    // Six points with the last one taken on 4 December, while the clock says the 5th: today is
    // open and the next point is the seventh.
    m.save().totalLoginDay = 6;
    m.save().lastLoginDate = 4;
    m.save().lastLogin = "2026-12-04T00:00:00";
    const int money = DataManager::I()->money();
    m.VideoLoaded(true);
    DailyLoginDialog* d = m.Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->canCollectToday);
    EXPECT_TRUE(Menu::Enabled(d));
    EXPECT_EQ(d->LBL_COLLECT_BALL->text(), "COLLECT BALL");
    EXPECT_EQ(d->LBL_DAYLEFT->text(), "6/7");
    EXPECT_EQ(d->IMG_AVATAR->sprite, "sprites/avatars/avatar_lyra.svg");
    // The marks count from 0, so index 5 is the sixth day, already collected, and index 6 is the
    // seventh, still open.
    EXPECT_TRUE(d->DAY_MARKS.at(5)->activeSelf());
    EXPECT_FALSE(d->DAY_MARKS.at(6)->activeSelf());

    d->OnCollectBall();
    m.WatchVideo();
    EXPECT_EQ(m.save().totalLoginDay, 7);
    EXPECT_EQ(m.save().lastLoginDate, 5);
    EXPECT_EQ(m.save().lastLogin, "2026-12-05T00:00:00") << "the full date of the collection is kept";
    EXPECT_TRUE(DataManager::I()->IsUnlockCharacter(DAY7));
    EXPECT_EQ(DataManager::I()->money(), money) << "the fighter is free";
    EXPECT_EQ(d->LBL_COLLECT_BALL->text(), "COLLECTED TODAY");
    EXPECT_FALSE(Menu::Enabled(d));
    EXPECT_EQ(d->LBL_DAYLEFT->text(), "7/7");
    EXPECT_TRUE(d->goToUnlock);

    // goToUnlock sends the close to the unlock view, with the menu queued behind it. The view may
    // take some steps to change, hence the wait.
    d->OnClose();
    EXPECT_TRUE(m.g.StepUntil([] { return MenuGame::Shown() == ViewIndex::UnlockFighterView; }, 60));
    EXPECT_EQ(GameManager::I()->showUnlockWarrior, DAY7);
    EXPECT_EQ(GameManager::I()->queuViewIndex, ViewIndex::MenuView);

    // Opened again the same day: nothing to collect, nothing presented again.
    ASSERT_TRUE(m.g.Open(ViewIndex::MenuView));
    // A second grant of the same fighter would show up as a longer list, which IsUnlockCharacter
    // alone could not reveal.
    const size_t owned = m.save().unlockCharacter.size();
    d = m.Open();
    EXPECT_FALSE(d->canCollectToday);
    EXPECT_EQ(d->LBL_COLLECT_BALL->text(), "COLLECTED TODAY");
    EXPECT_FALSE(d->goToUnlock);
    EXPECT_EQ(m.save().unlockCharacter.size(), owned);
    d->OnClose();
    // Nothing is expected to happen, so there is no condition to wait for; 30 steps give an
    // unwanted view change time to appear.
    m.g.Step(30);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::MenuView);
}

TEST(DailyLoginTest, AFighterAlreadyOwnedIsNotGivenOrPresentedAgain) {
    Menu m;
    // The fighter is owned before the seventh point, so the collection still counts the day but
    // must leave the list and goToUnlock alone.
    DataManager::I()->UnlockNewCharacter(0, DAY7);
    m.save().totalLoginDay = 6;
    m.save().lastLoginDate = 4;
    m.save().lastLogin = "2026-12-04T00:00:00";
    m.VideoLoaded(true);
    DailyLoginDialog* d = m.Open();
    ASSERT_NE(d, nullptr);
    const size_t owned = m.save().unlockCharacter.size();
    d->OnCollectBall();
    m.WatchVideo();
    EXPECT_EQ(m.save().totalLoginDay, 7);
    EXPECT_EQ(m.save().unlockCharacter.size(), owned);
    EXPECT_FALSE(d->goToUnlock);
    EXPECT_EQ(d->IMG_AVATAR->sprite, "sprites/avatars/avatar_lyra.svg");
    d->OnClose();
    m.g.Step(30);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::MenuView);
    EXPECT_FALSE(m.g.ViewOf<MenuView>(ViewIndex::MenuView)->DAILY_BADGE->activeSelf()) << "today is done";

    // The 14th point gives the second fighter.
    m.save().totalLoginDay = 13;
    // Only the full date goes back to yesterday. lastLoginDate still holds 5 from the collection
    // above, the same as today's day, yet the day opens again because a readable full date
    // outranks it.
    m.save().lastLogin = "2026-12-04T00:00:00";
    d = m.Open();
    d->OnCollectBall();
    m.WatchVideo();
    EXPECT_TRUE(DataManager::I()->IsUnlockCharacter(DAY14));
    EXPECT_EQ(GameManager::I()->showUnlockWarrior, DAY14);
    EXPECT_EQ(d->IMG_AVATAR->sprite, "sprites/avatars/avatar_zephyra.svg");
}

TEST(DailyLoginTest, WithNoVideoLoadedTheDayCannotBeCollected) {
    Menu m;
    m.VideoLoaded(false);
    // No day of the month is 0, so with the zero date this save can't match today. That leaves the
    // missing video as the one thing that blocks the button, while canCollectToday stays true.
    m.save().lastLoginDate = 0;
    m.save().lastLogin = GameSaveData::ZERO_DATE;
    DailyLoginDialog* d = m.Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->canCollectToday);
    EXPECT_EQ(d->LBL_COLLECT_BALL->text(), "CAN`T COLLECT");
    EXPECT_FALSE(Menu::Enabled(d));
}

TEST(DailyLoginTest, CollectedTodayGoesByTheFullDateAndOlderSavesByTheDayOfTheMonth) {
    const engine::LocalDateTime dec5 = engine::Clock::LocalFields(LocalNoon(2026, 12, 5));
    const struct {
        const char* lastLogin;
        int lastLoginDate;
        bool collected;
    } cases[] = {
        {"2026-11-05T00:00:00", 5, false},  // a month ago on the same day: open today
        {"2025-12-05T00:00:00", 5, false},  // a year ago
        {"2026-12-05T00:00:00", 5, true},   // today
        {"2026-12-05T00:00:00", 0, true},   // the date decides, whatever the day field says
        {"2026-12-04T00:00:00", 4, false},  // yesterday
        {GameSaveData::ZERO_DATE, 5, true}, // an older save: only the day of the month is known
        {GameSaveData::ZERO_DATE, 4, false}, {"not a date", 5, true}, // unreadable: as an older save
    };
    // Each case starts from a new save, so no field carries over from the case before.
    for (const auto& c : cases) {
        GameSaveData save;
        save.lastLogin = c.lastLogin;
        save.lastLoginDate = c.lastLoginDate;
        EXPECT_EQ(DailyLoginDialog::CollectedOn(save, dec5), c.collected)
            << c.lastLogin << " " << c.lastLoginDate;
    }
    // The input is noon but the text says midnight: the time of day is dropped, so two moments of
    // one day give the same text.
    EXPECT_EQ(DailyLoginDialog::DateText(dec5), "2026-12-05T00:00:00");
}

TEST(FreeMoneyTest, TheOfferShows200AndPaysOnlyAfterAWatchedVideo) {
    Menu m;
    auto* menu = m.g.ViewOf<MenuView>(ViewIndex::MenuView);
    ASSERT_NE(menu, nullptr);
    m.VideoLoaded(true);
    const int money = DataManager::I()->money();

    menu->OnFreeMoney();
    m.g.Step(2);
    auto* offer = dynamic_cast<FreeMoneyDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->LBL_NUMBER->text(), "+200");
    offer->OnNO();
    m.g.Step(2);
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
    // A video started by mistake would have a full second to show itself before the checks.
    m.Seconds(1);
    EXPECT_FALSE(RQ_Interface::Current()->isRewardPlaying) << "no means no video";
    EXPECT_EQ(DataManager::I()->money(), money);

    menu->OnFreeMoney();
    m.g.Step(2);
    offer = dynamic_cast<FreeMoneyDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(offer, nullptr);
    offer->OnYES();
    // Checked between the answer and the video, so a payment made too early can't hide behind the
    // final sum.
    EXPECT_EQ(DataManager::I()->money(), money) << "the dialog itself pays nothing";
    m.WatchVideo();
    EXPECT_EQ(DataManager::I()->money(), money + FreeMoneyDialog::AMOUNT);
    EXPECT_EQ(menu->LBL_MONEY->text(),
              engine::UIFormat::Number(int64_t(money + FreeMoneyDialog::AMOUNT), "0,0"));
}

// The dialog is shown without parameters, so OnYES has no callback to run and must still take the
// box off the stack.
TEST(FreeMoneyTest, AnAnswerWithNoCallbackOnlyClosesTheBox) {
    Menu m;
    DialogManager::Show(DialogIndex::FreeMoneyDialog);
    m.g.Step(2);
    auto* offer = dynamic_cast<FreeMoneyDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(offer, nullptr);
    offer->OnYES();
    m.g.Step(2);
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
}
