/*
 * Sits between the screens and the ad networks, and also handles prompts, links, analytics and the
 * preferences behind them. Awake claims the single instance and loads the daily count; Start then
 * schedules the network choice and the update prompt. A rewarded request is wrapped in one closure
 * that goes both to the network wrapper and to the timeout in Update, and whichever answers first
 * ends it. The request id and isRewardPlaying turn the later answer into a no-op. Availability
 * travels the other way: the chosen wrapper's event reaches RewardAdsLoaded, which stores it and
 * tells the subscribers.
 */
#include "game/services/RQ_Interface.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataManager.h"
#include "game/services/RQ_Ads.h"
#include "game/services/RQ_Ads_Backup.h"
#include "game/services/RQ_FPS.h"

namespace vaeloria {

namespace {
using engine::Log;
using engine::PlayerPrefs;

constexpr const char* KEY_NUM_REWARD = "numRewardToday";
constexpr const char* KEY_DAY = "dayofyear";
constexpr const char* KEY_YEAR = "dayofyear_year"; // beside "dayofyear": the year of that day
constexpr const char* KEY_NOTIFY = "NotifyAvaiable";

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Empty pieces are dropped: "a;;b;" gives "a" and "b". Without a further separator, end becomes
// the text's size and start moves one past it, which ends the loop.
std::vector<std::string> SplitNonEmpty(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}
} // namespace

// --- creation --------------------------------------------------------------------------------------------

void RQ_Interface::Awake() {
    engine::Application::SetTargetFrameRate(60);
    devCount = devCount2 = 0;
    // A second instance destroys itself and returns before it touches the shared instance, the
    // link list or the counter.
    if (_current && _current.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _current = this;
    if (!gameObject().transform().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
    // With no published version set, the app's own stands in; the two then compare equal and
    // ShowUpdateDialog stays silent.
    if (Version.empty()) Version = engine::AppInfo::version();
    // The only links the game may open: its own pages and its store page.
    engine::Application::AllowUrlPrefix(STORE_LINK_PREFIX + engine::AppInfo::identifier());
    for (const std::string* link : {&linkPage, &linkPrivacy, &linkMoreAndroid})
        engine::Application::AllowUrlPrefix(*link);
    InitDailyCounter();
}

void RQ_Interface::Start() {
    if (_current.Get() != this) return;
    Invoke("InitAds", 0.1f, [this] { InitAds(); });
    Invoke("ShowUpdateDialog", 3.0f, [this] { ShowUpdateDialog(); });
    CheckDevMode();
    if (!previewAd.empty()) StartCoroutine(PreviewAd());
}

// Any text other than "banner" or "rewarded" takes the interstitial path at the end, and so does
// "banner" when there is no primary wrapper.
engine::Routine RQ_Interface::PreviewAd() {
    // Waits for the network to have something to show, then shows it past the interval rule.
    auto* ads = RQ_Ads::Current();
    if (previewAd == "banner" && ads) {
        ads->BannerEnable = true;
        co_await engine::WaitSeconds(0.5f);
        ads->Banner_Request();
        ads->Banner_Show();
        co_return;
    }
    if (previewAd == "rewarded") {
        co_await engine::WaitUntil(
            [] { return RQ_Interface::Current() && RQ_Interface::Current()->RewardLoaded; });
        Reward_Show([](bool watched) {
            Log::Info(std::string("[RQ_Interface] preview video ") + (watched ? "watched" : "not watched"));
        });
        co_return;
    }
    co_await engine::WaitSeconds(1.5f);
    // Makes the interval test pass at once: at game time 1.5 with a step of 60, 1.5 - (-60) =
    // 61.5, which is not below 60.
    lastTimeShowAd = -StepTimeAds;
    Interstitial_Show();
}

void RQ_Interface::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the live instance or its link
    // list.
    if (_current.Get() != this) return;
    _current.Reset();
    engine::Application::ClearUrlAllowList(); // the list was the façade's
}

PromptPresenter& RQ_Interface::presenter() {
    return _presenter ? *_presenter : _logPresenter;
}

int64_t RQ_Interface::TrustedNow() const {
    if (trustedNow) return trustedNow();
    static engine::TrustedClock clock; // anchored once per run: later device clock changes do not move it
    return clock.Now();
}

double RQ_Interface::RealNow() const {
    return realNow ? realNow() : engine::Time::realtimeSinceStartup();
}

// --- advertising -----------------------------------------------------------------------------------------

void RQ_Interface::InitDailyCounter() {
    const engine::LocalDateTime today = engine::Clock::LocalFields(TrustedNow());
    const int64_t storedDay = PlayerPrefs::GetInt(KEY_DAY, 0);
    const bool hasYear = PlayerPrefs::HasKey(KEY_YEAR);
    const int64_t storedYear = PlayerPrefs::GetInt(KEY_YEAR, 0);
    // With a stored year only a later date counts: stored (2023, 365) and today (2024, 1) is a new
    // day, while stored (2024, 10) and today (2024, 9) keeps the count, so a date that moves back
    // wins no fresh allowance.
    const bool newDay =
        hasYear ? (today.year > storedYear || (today.year == storedYear && today.dayOfYear > storedDay))
                : today.dayOfYear != storedDay;
    if (newDay) {
        PlayerPrefs::SetInt(KEY_DAY, today.dayOfYear);
        PlayerPrefs::SetInt(KEY_YEAR, today.year);
        numRewardToday = 0;
        PlayerPrefs::SetInt(KEY_NUM_REWARD, 0);
    } else {
        // Clamped while still 64 bits wide, so a negative stored value becomes 0 and a huge one
        // cannot wrap in the conversion to int.
        numRewardToday = int(std::clamp<int64_t>(PlayerPrefs::GetInt(KEY_NUM_REWARD, 0), 0, INT32_MAX));
    }
}

bool RQ_Interface::canRewardView() {
    InitDailyCounter(); // a game left running past midnight starts the new day's count too
    return maxRewardPerDay == -1 || numRewardToday < maxRewardPerDay;
}

// Every accepted request ends through the combined closure, including those refused by the cap or
// lacking a wrapper. That closure is what clears isRewardPlaying, so a new path that returns
// without calling it or handing it on would block further videos until the timeout.
void RQ_Interface::Reward_Show(std::function<void(bool)> callback) {
    if (isRewardPlaying) {
        Log::Info("[RQ_Interface] a rewarded video is already in progress; this request is ignored");
        return;
    }
    isRewardPlaying = true;
    const uint64_t id = ++_requestId;
    _requestClockStart = RealNow();
    // The caller's callback, then RewardCallBack; a result for a request already answered is dropped.
    auto combined = [this, id, callback = std::move(callback)](bool watched) {
        // Two cases are dropped here: an old id, when a newer request has started since, and a
        // cleared flag, when this request was already answered and no other followed.
        if (id != _requestId || !isRewardPlaying) return;
        _pendingCombined = nullptr;
        // The caller runs while isRewardPlaying is still true and before the count goes up, so a
        // Reward_Show made inside the callback is ignored.
        if (callback) callback(watched);
        RewardCallBack(watched);
    };
    _pendingCombined = combined;
    // The day is checked again before the cap is applied. With a cap of 10, the tenth video of the
    // day is still allowed (9 >= 10 is false) and the eleventh is answered false without reaching
    // a network.
    InitDailyCounter();
    if (maxRewardPerDay != -1 && numRewardToday >= maxRewardPerDay) {
        combined(false);
        return;
    }
    if (!UsesBackup()) {
        if (auto* ads = RQ_Ads::Current()) return ads->Reward_Show(combined);
    } else if (auto* backup = RQ_Ads_Backup::Current()) {
        return backup->ShowRewardBackup(combined);
    }
    Log::Error("[RQ_Interface] no ad network wrapper; the video is reported not watched");
    combined(false);
}

void RQ_Interface::RewardVideoOpened() {
    // Loading time is not charged to the viewing: a request made at 0 s whose video opens at 50 s
    // times out at 110 s, not at 60 s. A report with no request in progress changes nothing.
    if (isRewardPlaying) _requestClockStart = RealNow();
}

void RQ_Interface::Update() {
    if (isRewardPlaying && RealNow() - _requestClockStart >= REWARD_RESULT_TIMEOUT_SECONDS) DeliverTimedOut();
}

void RQ_Interface::DeliverTimedOut() {
    Log::Warning("[RQ_Interface] no result for the rewarded video after " +
                 std::to_string(int(REWARD_RESULT_TIMEOUT_SECONDS)) + " s; the request is answered false");
    // Moved out before the call because the closure sets _pendingCombined to null, which would
    // otherwise destroy the function while it is running. The id and the flag are left alone until
    // then, so the closure's own check lets this answer through.
    auto combined = std::move(_pendingCombined);
    _pendingCombined = nullptr;
    if (combined)
        combined(false);
    else
        isRewardPlaying = false;
}

// Clears the guard whatever the result, but only a watched video uses up the daily allowance.
void RQ_Interface::RewardCallBack(bool watched) {
    isRewardPlaying = false;
    if (watched) {
        ++numRewardToday;
        PlayerPrefs::SetInt(KEY_NUM_REWARD, numRewardToday);
        PlayerPrefs::Save(); // a watched video counts even if the game is killed now
    }
}

void RQ_Interface::Interstitial_Show() {
    const float now = engine::Time::time;
    // Game time, not real time. With a step of 60 and a last attempt at 100, a call at 159 is
    // dropped and one at 160 goes on. As lastTimeShowAd starts at 0, the first minute of game time
    // shows none either.
    if (now - lastTimeShowAd < StepTimeAds) return;
    lastTimeShowAd = now;
    if (UsesBackup()) {
        if (auto* backup = RQ_Ads_Backup::Current()) backup->ShowIntersBackup();
        return;
    }
    auto* ads = RQ_Ads::Current();
    if (!ads) return;
    // When nothing is loaded, this call only starts a load, and a later call can show the result.
    if (ads->interstitial && ads->interstitial->IsLoaded())
        ads->interstitial->Show();
    else
        ads->Interstitial_Request();
}

void RQ_Interface::RewardAdsLoaded(bool loaded) {
    // Stored before the event is raised, so a listener that reads RewardLoaded sees the new value.
    RewardLoaded = loaded;
    OnRewardLoaded.Invoke(loaded);
}

int RQ_Interface::RegisterAdsAvailableCallback(std::function<void(bool)> callback) {
    return OnRewardLoaded.Subscribe(std::move(callback));
}

void RQ_Interface::UnRegisterAdsAvailableCallback(int token) {
    OnRewardLoaded.Unsubscribe(token);
}

void RQ_Interface::Banner_Show() {
    if (auto* ads = RQ_Ads::Current()) ads->Banner_Show();
}
void RQ_Interface::Banner_Hide() {
    if (auto* ads = RQ_Ads::Current()) ads->Banner_Hide();
}
void RQ_Interface::Banner_Reload() {
    if (auto* ads = RQ_Ads::Current()) ads->Banner_Request();
}
void RQ_Interface::Interstitial_Reload() {
    if (auto* ads = RQ_Ads::Current()) ads->Interstitial_Request();
}
void RQ_Interface::Reward_Reload() {
    if (auto* ads = RQ_Ads::Current()) ads->Reward_Request();
}

void RQ_Interface::InitAds() {
    auto handler = [this](bool loaded) { RewardAdsLoaded(loaded); };
    // Frozen here because UsesBackup reads the stored choice from now on; a later change of
    // backupAds or testAds would otherwise send requests to a wrapper whose availability is not
    // subscribed to.
    _chosenBackup = backupAds || testAds;
    _networkChosen = true;
    if (_chosenBackup) {
        if (auto* backup = RQ_Ads_Backup::Current())
            _rewardLoadedToken = backup->Reward_Loaded.Subscribe(handler);
    } else if (auto* ads = RQ_Ads::Current()) {
        _rewardLoadedToken = ads->Reward_Loaded.Subscribe(handler);
    }
}

// --- façade duties ---------------------------------------------------------------------------------------

bool RQ_Interface::notifyAvaiable() const {
    // A missing key reads as 1, so notifications are on until the player switches them off.
    return PlayerPrefs::GetInt(KEY_NOTIFY, 1) == 1;
}

void RQ_Interface::SetNotifyAvaiable(bool on) {
    PlayerPrefs::SetInt(KEY_NOTIFY, on ? 1 : 0);
}

void RQ_Interface::CheckDevMode() {
    // Once on, the mode is not switched off here. Both counts must match exactly, 5 and 3, at the
    // moment of the check; a sixth tap on the first control no longer matches.
    if (!devMode) devMode = devCount == DEV_COUNT_TARGET && devCount2 == DEV_COUNT2_TARGET;
    if (auto* fps = gameObject().GetComponent<RQ_FPS>()) fps->SetEnabled(devMode);
    if (auto* r = reporter.Get()) r->SetActive(devMode);
}

// Equal texts are not older, and a text that is the beginning of the other is: "1.0" against
// "1.0.1" gives true.
bool RQ_Interface::IsOlderVersion(const std::string& appVersion, const std::string& published) {
    return Lower(appVersion) < Lower(published);
}

void RQ_Interface::ShowUpdateDialog() {
    const std::string app = engine::AppInfo::version();
    if (!IsOlderVersion(app, Version)) return;
    std::string message =
        engine::AppInfo::productName() + " new version available!\r\n----------------------------------";
    // Each non-empty note becomes an indented line of its own: "New map;;Fixes" adds two lines.
    for (const auto& item : SplitNonEmpty(UpdateNote, ';'))
        message += "\r\n       " + item;
    PromptRequest request;
    request.title = "Update Required";
    request.message = std::move(message);
    request.confirmText = "UPDATE NOW";
    request.cancelText = "LATER";
    request.onConfirm = [] {
        engine::Application::OpenURL(STORE_LINK_PREFIX + engine::AppInfo::identifier());
    };
    request.onCancel = [] { Log::Info("Later button pressed"); };
    presenter().Show(std::move(request));
}

void RQ_Interface::ShowRateUsDialog() {
    const std::string product = engine::AppInfo::productName();
    PromptRequest request;
    request.title = product + " " + "Rating!";
    request.message = std::string("----------------------------------\r\nIf you enjoy") + " " + product +
                      ", " + "please take a moment to rate it.\r\nThanks for your support!";
    request.confirmText = "RATE NOW";
    request.cancelText = "LATER";
    request.onConfirm = [] {
        // The façade is looked up when the button is pressed rather than captured, since the
        // prompt may outlast it.
        if (auto* self = Current()) self->OnRate();
    };
    request.onCancel = [] { Log::Info("Later button pressed"); };
    presenter().Show(std::move(request));
}

void RQ_Interface::OnRate() {
    auto* data = DataManager::I();
    data->saveData.ratingCounter = 12; // never ask again
    // Saved before the store opens, so the answer is kept even if the game does not come back from
    // there.
    data->SaveGameData();
    engine::Application::OpenURL(STORE_LINK_PREFIX + engine::AppInfo::identifier());
}

void RQ_Interface::OnFanPage() {
    engine::Application::OpenURL(linkPage);
}
void RQ_Interface::OnPrivacy() {
    engine::Application::OpenURL(linkPrivacy);
}
void RQ_Interface::OnMoreGame() {
    engine::Application::OpenURL(linkMoreAndroid);
}

// Wipes the whole store, the daily count and the notification switch included. The switch then
// reads as on, and the next InitDailyCounter finds no year and day 0, so it starts the count from
// zero.
void RQ_Interface::ClearData() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Log::Info("Reset Data");
}

void RQ_Interface::Cheat() {
    Log::Info("Cheating Funcsion");
}

void RQ_Interface::TrackEvent(const std::string& eventName) {
    engine::Engine::Current().Service<engine::PlatformServices>().analytics().LogEvent(eventName, {});
}

void RQ_Interface::TrackEvent(const std::string& eventName, int value) {
    engine::Engine::Current().Service<engine::PlatformServices>().analytics().LogEvent(
        eventName, {{"Value", int64_t(value)}});
}

void RQ_Interface::TrackEvent(const std::string& eventName, const std::string& value) {
    engine::Engine::Current().Service<engine::PlatformServices>().analytics().LogEvent(eventName,
                                                                                       {{"Value", value}});
}

void RQ_Interface::TrackEvent(const std::string& eventName,
                              const std::map<std::string, std::string>& parameters) {
    engine::AnalyticsParameters list;
    // A std::map is walked in key order, so the parameters are listed sorted by name, not in the
    // order the caller added them.
    for (const auto& [k, v] : parameters)
        list.emplace_back(k, v);
    engine::Engine::Current().Service<engine::PlatformServices>().analytics().LogEvent(eventName, list);
}

} // namespace vaeloria
