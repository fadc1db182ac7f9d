// The façade's other duties: remote configuration with stored fallbacks, the store prompts and links,
// developer mode, the screen ratio and local notifications.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/platform/Clock.h"
#include "engine/platform/JsonFileRemoteConfig.h"
#include "engine/platform/Screen.h"
#include "game/data/DataManager.h"
#include "game/services/RQ_FPS.h"
#include "game/services/RQ_Reporter.h"
#include "game/services/RQ_ScreenRatio.h"
#include "tests/game/services/ServicesHarness.h"

using namespace vaeloria;
using namespace vaeloria::test;
namespace fs = std::filesystem;

namespace {
// A remote configuration file in a scratch folder.
struct ConfigFile {
    // The process id and the test name keep test programs running side by side, and the tests
    // inside one, from overwriting each other's file.
    fs::path path = fs::temp_directory_path() /
                    ("vaeloria-rc-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // a harness reads it. Binary mode keeps line ends and the length exactly as given.
    explicit ConfigFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    ~ConfigFile() {
        // The overload with an error code doesn't throw on a file system error, which matters in a
        // destructor, and a file that a test has already removed is no error.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void UseConfig(Services& s, const std::string& path) {
    // Called from the setup function so that the source is in place before the façade starts its
    // first fetch. The platform takes ownership of it.
    s.platform.SetRemoteConfig(std::make_unique<engine::JsonFileRemoteConfig>(path));
}

// Unix time of a local date and time (the test machine's time zone).
int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    // The C library counts years from 1900 and months from 0, so June 2026 becomes 126 and 5. With
    // tm_isdst at -1 mktime finds out itself whether daylight saving applies; a fixed 0 could
    // shift summer times by an hour.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

// Seconds after midnight of the local fire time.
int LocalClock(int64_t unix) {
    // 20:00 gives 72000. Comparing the time of day alone lets a test check a notification's hour
    // whatever day it falls on.
    return engine::Clock::LocalFields(unix).secondsIntoDay;
}
} // namespace

// --- remote configuration ---------------------------------------------------------------------------------

TEST(RemoteConfigTest, PublishedValuesApplyAtOnceAndAreStored) {
    ConfigFile file(R"({"Version": "9.0.0", "UpdateNote": "Two new stages;A new boss", "MaxRewardAds": 4,
                        "BackupAds": true})");
    Services s(engine::AdFill::FILL, [&](Services& s) { UseConfig(s, file.path.string()); });
    s.Seconds(1);
    EXPECT_EQ(s.facade->Version, "9.0.0");
    EXPECT_EQ(s.facade->UpdateNote, "Two new stages;A new boss");
    EXPECT_EQ(s.facade->maxRewardPerDay, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Remote_Version"), "9.0.0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Remote_MaxRewardAds"), 4);
    // The flag is stored for the next start to read. The façade picked its network before this
    // fetch ended, which the two counts below show: the primary has initialised and the backup
    // hasn't.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Remote_BackupAds"), 1);
    // The network chosen at this start stays: the backup network counts from the next start.
    EXPECT_EQ(s.Count("[RQ_Ads] initialisation complete"), 1);
    EXPECT_EQ(s.Count("[RQ_Ads_Backup] initialisation complete"), 0);
}

TEST(RemoteConfigTest, MinusOneLiftsTheDailyCapAtOnce) {
    ConfigFile file(R"({"MaxRewardAds": -1})");
    Services s(engine::AdFill::FILL, [&](Services& s) {
        UseConfig(s, file.path.string());
        engine::PlayerPrefs::SetInt("Remote_MaxRewardAds", 3);
        // Today's day and year are stored next to the count, otherwise the start would see a new
        // day, reset the 3 to 0 and leave the cap unreached.
        engine::PlayerPrefs::SetInt("dayofyear", engine::Clock::LocalFields(MIDYEAR).dayOfYear);
        engine::PlayerPrefs::SetInt("dayofyear_year", 2026);
        engine::PlayerPrefs::SetInt("numRewardToday", 3);
    });
    // A single frame is too short for the fetch to finish, so the checks below see the cached cap
    // of 3 with 3 videos used, which refuses another one.
    s.engine.Step();
    EXPECT_EQ(s.facade->maxRewardPerDay, 3) << "the cached cap applies before the fetch";
    EXPECT_FALSE(s.facade->canRewardView());
    s.Seconds(1);
    // -1 means no cap at all, so the 3 videos already watched no longer matter and the player
    // needn't wait for the next day or a restart.
    EXPECT_EQ(s.facade->maxRewardPerDay, -1);
    EXPECT_TRUE(s.facade->canRewardView());
    VideoRequest r;
    s.facade->Reward_Show(r.Callback());
    s.Seconds(0.1);
    EXPECT_TRUE(s.ads().showing());
}

TEST(RemoteConfigTest, WithNothingPublishedTheTemplateValuesHold) {
    Services s;
    s.Seconds(1);
    EXPECT_EQ(s.facade->Version, engine::AppInfo::version());
    EXPECT_EQ(s.facade->maxRewardPerDay, 10);
    EXPECT_FALSE(s.facade->backupAds);
    // Together with the second above this makes 4 s, past the 3 s after start at which an update
    // prompt would come.
    s.Seconds(3);
    EXPECT_EQ(s.Count("[Prompt]"), 0) << "no update prompt for the version we run";
}

TEST(RemoteConfigTest, BadConfigurationKeepsTheStoredValuesAndSaysWhereInOneLine) {
    // A file that can't be read as a whole leaves both stored values alone. A single bad key keeps
    // only its own stored value while the good keys apply: with the cap given as text, Version
    // still becomes 7.0 and the cap stays 7. In the case with the flag as text, the cap is absent
    // rather than bad, so it becomes 10.
    struct Case {
        const char* what;
        std::string text; // file contents; empty: no file at all
        const char* line; // fragment of the one line
        const char* version;
        int cap;
    };
    // Stored from an earlier fetch: "2.0" and a cap of 7. A missing key takes the template value (cap 10).
    const Case cases[] = {
        {"missing file", "", "does not exist", "2.0", 7},
        {"not JSON", "{\"Version\": ", "is not a JSON object", "2.0", 7},
        {"a list", "[1, 2]", "is not a JSON object", "2.0", 7},
        {"huge", "{\"UpdateNote\": \"" + std::string(70000, 'x') + "\"}", "more than the 65536", "2.0", 7},
        {"cap as text", R"({"MaxRewardAds": "lots", "Version": "7.0"})",
         "\"MaxRewardAds\" is not a whole number", "7.0", 7},
        {"cap below -1", R"({"MaxRewardAds": -5, "Version": "7.0"})",
         "\"MaxRewardAds\" is not a whole number", "7.0", 7},
        {"flag as text", R"({"BackupAds": "yes", "Version": "7.0"})", "\"BackupAds\" is not true or false",
         "7.0", 10},
        {"version as number", R"({"Version": 2, "MaxRewardAds": 5})", "\"Version\" is not a text", "2.0", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFile file(c.text);
        // The helper always creates a file, so the case for a missing one has to delete it again;
        // the path stays valid for the message to name.
        if (c.text.empty()) fs::remove(file.path);
        Services s(engine::AdFill::FILL, [&](Services& s) {
            UseConfig(s, file.path.string());
            engine::PlayerPrefs::SetString("Remote_Version", "2.0");
            engine::PlayerPrefs::SetInt("Remote_MaxRewardAds", 7);
            engine::PlayerPrefs::SetInt("Remote_BackupAds", 0);
        });
        s.Seconds(1);
        // The fragment shows that the right fault was reported, and the count of one that it isn't
        // logged again in later frames.
        EXPECT_EQ(s.Count(c.line), 1);
        EXPECT_EQ(s.Count(file.path.string()), 1) << "one line, naming the file";
        EXPECT_EQ(s.facade->Version, c.version);
        EXPECT_EQ(s.facade->maxRewardPerDay, c.cap);
        // What applies is also what is stored: when the key is absent, the template's 10 replaces
        // the 7 in the preferences.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Remote_MaxRewardAds"), c.cap);
        EXPECT_FALSE(s.facade->backupAds);
    }
}

// --- store prompts and links ------------------------------------------------------------------------------

TEST(StorePromptTest, VersionsCompareAsText) {
    struct Case {
        const char* app;
        const char* published;
        bool prompt;
    };
    const Case cases[] = {
        {"1.10", "1.9", true}, // as text "1.10" sorts before "1.9"
        {"1.9", "1.10", false},   {"1.2.0", "1.2.0", false},
        {"1.2.0", "1.2.1", true}, {"1.0B", "1.0a", false}, // case is ignored: "1.0b" is later than "1.0a"
        {"1.0a", "1.0A", false},
    };
    for (const Case& c : cases) {
        Services s;
        engine::AppInfo::OverrideVersion(c.app);
        s.Seconds(1);
        // Set after the first second because the fetch writes Version too and would replace an
        // earlier value. The 2.5 s that follow bring the clock to 3.5 s, past the moment of the
        // prompt.
        s.facade->Version = c.published;
        s.Seconds(2.5); // the prompt comes 3 s after start
        EXPECT_EQ(s.facade->logPresenter().pending().has_value(), c.prompt) << c.app << " vs " << c.published;
        // The comparison alone must agree with what the player sees, so a failure here points to
        // the comparison and one only above it to the prompt's timing.
        EXPECT_EQ(RQ_Interface::IsOlderVersion(c.app, c.published), c.prompt);
    }
}

TEST(StorePromptTest, TheUpdatePromptListsTheNoteAndOpensTheStorePage) {
    Services s;
    std::vector<std::string> opened;
    // Takes the place of the system's opener, so the test records the links and no browser or
    // store starts.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    s.Seconds(1);
    s.facade->Version = "99.0";
    // Split at the semicolons this gives four pieces, two of them empty. The empty ones are
    // dropped, so the message below has two indented lines and no blank line at its end.
    s.facade->UpdateNote = "New stage;;Two new fighters;";
    s.facade->ShowUpdateDialog();
    const auto& prompt = s.facade->logPresenter().pending();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title, "Update Required");
    EXPECT_EQ(prompt->message, "Vaeloria Clash new version available!\r\n----------------------------------"
                               "\r\n       New stage\r\n       Two new fighters");
    EXPECT_EQ(prompt->confirmText, "UPDATE NOW");
    EXPECT_EQ(prompt->cancelText, "LATER");
    s.facade->logPresenter().Confirm();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.vaeloria.clash"});
    // The first prompt has been answered, so a second one is needed to try the other button, which
    // only logs.
    s.facade->ShowUpdateDialog();
    s.facade->logPresenter().Cancel();
    EXPECT_EQ(s.Count("Later button pressed"), 1);
}

TEST(StorePromptTest, RatingEndsFurtherRequestsAndOpensTheStorePage) {
    Services s;
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    s.facade->ShowRateUsDialog();
    const auto& prompt = s.facade->logPresenter().pending();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title, "Vaeloria Clash Rating!");
    EXPECT_EQ(prompt->message,
              "----------------------------------\r\nIf you enjoy Vaeloria Clash, please take a moment "
              "to rate it.\r\nThanks for your support!");
    EXPECT_EQ(prompt->confirmText, "RATE NOW");
    s.facade->logPresenter().Confirm();
    // Confirming does two things: it sets the counter in the save data and opens the same store
    // page as the update prompt.
    EXPECT_EQ(DataManager::I()->saveData.ratingCounter, 12);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.vaeloria.clash"});
}

TEST(StorePromptTest, OnlyTheGamesOwnLinksOpen) {
    Services s;
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    s.facade->OnFanPage();
    s.facade->OnPrivacy();
    s.facade->OnMoreGame();
    // The links must arrive in the order of the three calls, each exactly once.
    EXPECT_EQ(opened, (std::vector<std::string>{s.facade->linkPage, s.facade->linkPrivacy,
                                                s.facade->linkMoreAndroid}));
    // A link changed at run time (a template value, a remote text) to somewhere else is refused.
    s.facade->linkPage = "https://elsewhere.example/win-a-prize";
    s.facade->OnFanPage();
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(s.Count("refused to open 'https://elsewhere.example/win-a-prize': not on the game's list"), 1);
    // The opener above answers true to whatever it is given, so this false comes from the check in
    // OpenURL. A store link with another package name is refused, so the market scheme alone isn't
    // enough.
    EXPECT_FALSE(engine::Application::OpenURL("market://details?id=com.other.game"));
}

TEST(StorePromptTest, AnalyticsEventsCarryTheirValue) {
    Services s;
    s.facade->TrackEvent("battle_won", 3);
    s.facade->TrackEvent("fighter", std::string("kael"));
    s.facade->TrackEvent("opened");
    // A number is logged bare, a text in quotes, and an event without a value has no braces after
    // its name.
    EXPECT_EQ(s.Count("[Analytics] battle_won {Value: 3}"), 1);
    EXPECT_EQ(s.Count("[Analytics] fighter {Value: \"kael\"}"), 1);
    EXPECT_EQ(s.Count("[Analytics] opened"), 1);
}

// --- developer mode and screen ----------------------------------------------------------------------------

TEST(DeveloperModeTest, TheTwoTapCountsOpenItAndItStaysOpen) {
    Services s;
    s.engine.Step();
    auto* fps = s.facade->gameObject().GetComponent<RQ_FPS>();
    // With both counters at zero the check must leave developer mode and the frame rate display
    // off.
    s.facade->CheckDevMode();
    EXPECT_FALSE(s.facade->devMode);
    EXPECT_FALSE(fps->enabled());
    // Each control has its own counter, and CheckDevMode wants both at their targets. The second
    // is overshot by one here: a count past the target doesn't open the mode, so it must match
    // exactly.
    for (int i = 0; i < RQ_Interface::DEV_COUNT_TARGET; ++i)
        s.facade->GotoDevMode();
    for (int i = 0; i < RQ_Interface::DEV_COUNT2_TARGET + 1; ++i)
        s.facade->GotoDevMode2();
    s.facade->CheckDevMode();
    EXPECT_FALSE(s.facade->devMode) << "one tap too many on the second control";
    s.facade->devCount2 = RQ_Interface::DEV_COUNT2_TARGET;
    s.facade->CheckDevMode();
    EXPECT_TRUE(s.facade->devMode);
    EXPECT_TRUE(fps->enabled());
    EXPECT_NE(RQ_Reporter::Visible(), nullptr) << "the log viewer shows";
    // The first counter no longer matches, yet the mode stays on, so the check only ever switches
    // it on in this sequence and never back off.
    s.facade->devCount = 0;
    s.facade->CheckDevMode();
    EXPECT_TRUE(s.facade->devMode) << "once on it stays on";
    // The label needs some frames to measure before it has a frame time to show.
    s.Seconds(1);
    EXPECT_NE(fps->Label().find(" ms ("), std::string::npos);
}

TEST(DeveloperModeTest, ClearDataDeletesEveryPreference) {
    Services s;
    engine::PlayerPrefs::SetInt("SoundOn", 0);
    s.facade->ClearData();
    // Asks for the key and not the value, because a deleted integer would read as 0, the same as
    // the one stored above.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SoundOn"));
    EXPECT_EQ(s.Count("Reset Data"), 1);
    s.facade->Cheat();
    EXPECT_EQ(s.Count("Cheating Funcsion"), 1);
}

TEST(ScreenRatioTest, OnlyScreensOfTwoToOneOrWiderShrinkTheElement) {
    struct Case {
        int w, h;
        float scale; // 1: unchanged
    };
    // From a ratio of 2 upwards the scale is 1.5 - 0.3 * width / height: 2160x1080 gives 1.5 - 0.6
    // = 0.9 and 2400x1080 about 0.833. At 1920x1080 the ratio is 1.78 and the size stays at 1,
    // although the formula would give about 0.967.
    const Case cases[] = {
        {1920, 1080, 1}, {2160, 1080, 0.9f}, {2400, 1080, 1.5f - 0.3f * 2400 / 1080}, {1080, 1080, 1}};
    engine::Engine engine;
    for (const Case& c : cases) {
        // The size must be set before the component is added: no frame is run here, so the scale
        // has to be in place once AddComponent returns.
        engine::Screen::SetSize(c.w, c.h);
        auto* go = engine::GameObject::Create("Panel");
        go->AddComponent<RQ_ScreenRatio>();
        EXPECT_NEAR(go->transform().localScale.x, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(go->transform().localScale.y, c.scale, 1e-5);
        EXPECT_EQ(go->transform().localScale.z, 1.0f);
    }
    // The screen size is shared by the whole process, so the usual one is put back for the tests
    // that follow.
    engine::Screen::SetSize(1920, 1080);
}

// --- notifications ----------------------------------------------------------------------------------------

TEST(NotificationTest, GoingToTheBackgroundAt2130PlansTheEveningAndTheMorning) {
    // Wednesday 21:30:00; the jitter is added to C2 and C3 only.
    for (int jitter : {-300, 0, 299}) {
        // The arguments are hour, minute, second, day of the week with Sunday as 0, the jitter in
        // seconds and a number that picks the text of C2. Planning uses only these, so the test
        // needs neither a clock nor a random source.
        const auto plan = RQ_Notify::Plan(21, 30, 0, 3, jitter, 0);
        ASSERT_EQ(plan.size(), 4u);
        EXPECT_EQ(plan[0].channel, "C1");
        EXPECT_EQ(plan[0].delay, 48 * 3600);
        EXPECT_EQ(plan[1].channel, "C2");
        // From 21:30 to 20:00 the next day is 22 h 30 min, or 81000 s, before the jitter is added.
        EXPECT_EQ(plan[1].delay, 22 * 3600 + 30 * 60 + jitter) << "20:00 the next day";
        EXPECT_EQ(plan[2].channel, "C3");
        // Three days lead from Wednesday 21:30 to Saturday 21:30, and another 11 h 30 min to
        // Sunday 09:00.
        EXPECT_EQ(plan[2].delay, (3 * 24 + 11) * 3600 + 30 * 60 + jitter) << "Sunday 09:00";
        EXPECT_EQ(plan[3].channel, "C5");
        // Four hours after 21:30 would be 01:30, in the quiet hours, so C5 moves to 06:00 plus the
        // minutes of leaving: 06:30, nine hours away.
        EXPECT_EQ(plan[3].delay, 9 * 3600) << "06:30 the next morning";
    }
    // Sunday before 09:00: C3 is this morning; 17:10: C5 four hours later; 19:00: C5 moves to 06:00 + 0.
    EXPECT_EQ(RQ_Notify::Plan(7, 0, 0, 0, 0, 0)[2].delay, 2 * 3600);
    EXPECT_EQ(RQ_Notify::Plan(17, 10, 0, 2, 0, 0)[3].delay, 4 * 3600);
    // 39600 s are the 11 hours from 19:00 to 06:00. Leaving at 17:10 gives 21:10, which is early
    // enough to stay at four hours.
    EXPECT_EQ(RQ_Notify::Plan(19, 0, 0, 2, 0, 0)[3].delay, 39600) << "23:00 falls in the quiet hours";
    EXPECT_EQ(RQ_Notify::Plan(10, 0, 0, 2, 0, 3)[1].title, "Quorax Is Comming");
}

TEST(NotificationTest, LeavingSchedulesFourWithJitterInRangeAndComingBackCancels) {
    // Built from local fields, so the hours checked below hold in whatever time zone the tests
    // run.
    const int64_t at2130 = LocalTime(2026, 6, 10, 21, 30);
    Services s(engine::AdFill::FILL, [&](Services& s) { s.now = at2130; });
    auto* stored = s.platform.storedNotifications();
    ASSERT_TRUE(stored);
    // Both start outside the possible range on the opposite side, so the first jitter replaces
    // them.
    int lowest = 1000, highest = -1000;
    // Each round leaves and comes back. Coming back has to empty the list, otherwise the second
    // round would find eight entries instead of four. With an even spread, 200 rounds miss one
    // outer sixth of the range with a chance of about 1 in 10 to the power of 16, so the spread
    // checks below don't fail by luck.
    for (int i = 0; i < 200; ++i) {
        s.engine.SetApplicationFocus(false);
        const auto& list = stored->scheduled();
        ASSERT_EQ(list.size(), 4u);
        // Read after leaving, since a new jitter is drawn for each schedule and the fire times
        // must match this one.
        const int jitter = RQ_Notify::Current()->rand_time;
        lowest = std::min(lowest, jitter);
        highest = std::max(highest, jitter);
        EXPECT_EQ(LocalClock(list[1].fireTime), 20 * 3600 + jitter) << "C2 at 20:00 plus jitter";
        EXPECT_EQ(LocalClock(list[3].fireTime), 6 * 3600 + 30 * 60) << "C5 at 06:30";
        EXPECT_EQ(list[3].smallIcon, "icon_0");
        EXPECT_EQ(list[3].largeIcon, "icon_1");
        EXPECT_EQ(list[3].intentData, "data_string");
        s.engine.SetApplicationFocus(true);
        EXPECT_TRUE(stored->scheduled().empty());
    }
    EXPECT_GE(lowest, -300);
    // The upper end is exclusive: 299 is the largest jitter, while -300 itself can occur.
    EXPECT_LT(highest, 300);
    EXPECT_LT(lowest, -200) << "the jitter spreads over its range";
    EXPECT_GT(highest, 200);
    // Still four after 200 rounds, so leaving again doesn't pile up the channels.
    ASSERT_EQ(stored->channels().size(), 4u);
    EXPECT_EQ(stored->channels()[0].name, "Default Channel");
    EXPECT_EQ(stored->channels()[0].importance, 4);
}

TEST(NotificationTest, SwitchedOffNothingIsScheduledOrCancelled) {
    Services s;
    auto* stored = s.platform.storedNotifications();
    s.engine.SetApplicationFocus(false);
    ASSERT_EQ(stored->scheduled().size(), 4u);
    // The switch is turned off while four notifications are pending, which shows that it stops the
    // cancelling on return as well as the scheduling on leaving.
    s.facade->SetNotifyAvaiable(false);
    s.engine.SetApplicationFocus(true);
    EXPECT_EQ(stored->scheduled().size(), 4u) << "not cancelled";
    // Empties the list directly, past the façade's switch; the old four would otherwise hide
    // whether the next leave added anything.
    stored->CancelAll();
    s.engine.SetApplicationFocus(false);
    EXPECT_TRUE(stored->scheduled().empty());
}

TEST(NotificationTest, TheNextStartListsWhatFellDueAndAC5TapOpensTheWheel) {
    const int64_t leftAt = LocalTime(2026, 6, 10, 21, 30);
    // The last run went to the background at 21:30 (each harness starts with clean preferences: carry the
    // schedule across by hand).
    const std::string schedule = [&] {
        // This harness is destroyed when the lambda returns, so the two runs never overlap; only
        // the schedule text leaves it, as a string of its own.
        Services s(engine::AdFill::FILL, [&](Services& s) { s.now = leftAt; });
        s.engine.SetApplicationFocus(false);
        return engine::PlayerPrefs::GetString(engine::StoredNotifications::SCHEDULE_KEY);
    }();
    // The player taps the lucky-spin notification the next morning at 07:00.
    ASSERT_FALSE(schedule.empty());
    {
        Services next(engine::AdFill::FILL, [&](Services& s) {
            // 21:30 plus 9 h 30 min is 07:00, half an hour after C5 fired at 06:30. C2 at 20:00,
            // C1 after 48 hours and C3 on Sunday are still ahead, which leaves the three entries
            // checked below.
            s.now = leftAt + 9 * 3600 + 1800;
            engine::PlayerPrefs::SetString(engine::StoredNotifications::SCHEDULE_KEY, schedule);
            // Stands in for the player's tap: the start reads the channel that launched the game
            // and picks the first page from it, so it has to be set during setup.
            s.platform.storedNotifications()->SetLaunchChannel("C5");
        });
        EXPECT_EQ(next.Count("[Notifications] due while away: C5 \"Free Lucky Spin!\""), 1);
        EXPECT_EQ(next.Count("due while away"), 1) << "the others are still to come";
        EXPECT_EQ(next.platform.storedNotifications()->scheduled().size(), 3u);
        EXPECT_EQ(RQ_Interface::firstPageId, 1);
    }
    // The same start with a different channel, to show that the wheel page depends on C5 and not
    // on any launch from a notification.
    Services other(engine::AdFill::FILL,
                   [&](Services& s) { s.platform.storedNotifications()->SetLaunchChannel("C2"); });
    EXPECT_EQ(RQ_Interface::firstPageId, 0) << "any other notification starts on the main menu";
}
