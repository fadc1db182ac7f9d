#pragma once
// The service façade: one object for the whole run (created in the boot scene, kept across scene loads)
// through which the screens reach advertising, the store prompts, links, analytics, the notification switch
// and the hidden developer mode.
//
// Advertising side: a rewarded video is asked for with Reward_Show(callback); the callback receives true
// when the video was watched to the end. The façade adds the daily cap (maxRewardPerDay, -1 = none), a
// guard against overlapping requests (a second request while one is in progress is ignored and its
// callback never runs) and the minimum game time between two interstitials (StepTimeAds). Exactly one
// network wrapper is active: RQ_Ads_Backup when backupAds or testAds, else RQ_Ads; the choice made 0.1 s
// after start holds for the run.
//
// A request that has had no result for REWARD_RESULT_TIMEOUT_SECONDS of real time (counted from the
// request, and again from the moment the video opened) is answered false and cleared, so a network that
// never reports cannot switch videos off until the next start. A result arriving after that is dropped.
//
// The daily count ("numRewardToday") starts again when today's (year, day of year) on the trusted clock is
// later than the stored pair ("dayofyear", and "dayofyear_year" beside it); a store without the year counts
// any other day number as a new day (31 December to 1 January is a new day, not a stale one).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/Analytics.h"
#include "game/services/PromptPresenter.h"

namespace vaeloria {

class RQ_Interface : public engine::Component {
public:
    // The single instance, or null.
    static RQ_Interface* Current() { return _current.Get(); }
    // 1 when the game was opened from the lucky-wheel notification; the boot reads it.
    static inline int firstPageId = 0;
    // Developer mode (template value; may be switched on at run time): lower thresholds, instant counters.
    bool devMode = false;
    static bool DevMode() {
        const RQ_Interface* c = Current();
        return c && c->devMode;
    }

    static constexpr float REWARD_RESULT_TIMEOUT_SECONDS = 60.0f; // real seconds
    // Taps on the two hidden settings controls that open developer mode.
    static constexpr int DEV_COUNT_TARGET = 5;
    static constexpr int DEV_COUNT2_TARGET = 3;
    static constexpr const char* STORE_LINK_PREFIX = "market://details?id=";

    // --- template values --------------------------------------------------------------------------
    std::string Version;    // newest published version; replaced by remote configuration
    std::string UpdateNote; // items separated by ";"
    std::string linkPage = "https://vaeloria-clash.example/";
    std::string linkPrivacy = "https://vaeloria-clash.example/privacy";
    std::string linkMoreAndroid = "market://search?q=pub:Vaeloria";
    std::string IosAppId, linkMoreIos;        // the other platform; unused here
    engine::Ref<engine::GameObject> reporter; // the log viewer, shown only in developer mode
    // Developer preview: "interstitial", "rewarded" or "banner" is shown once it has loaded.
    std::string previewAd;
    int devCount = 0, devCount2 = 0;

    // --- advertising ------------------------------------------------------------------------------
    engine::Event<bool> OnRewardLoaded; // raised on every availability report of the active network
    bool RewardLoaded = false;
    bool backupAds = false;
    bool testAds = false;
    int maxRewardPerDay = 10; // -1: no cap
    int numRewardToday = 0;
    float StepTimeAds = 60.0f; // game seconds between two interstitials
    float lastTimeShowAd = 0.0f;
    bool isRewardPlaying = false;

    // Test seams: the trusted clock (unix seconds) read for the daily counter, and the real-time clock
    // (seconds) of the request timeout. Null: the device's.
    static inline std::function<int64_t()> trustedNow;
    static inline std::function<double()> realNow;
    // Where prompts go; not owned. Null: a log-only presenter the façade keeps.
    static void SetPromptPresenter(PromptPresenter* presenter) { _presenter = presenter; }
    PromptPresenter& presenter();
    LogPromptPresenter& logPresenter() { return _logPresenter; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Advertising operations.
    bool canRewardView();
    void Reward_Show(std::function<void(bool)> callback);
    void Interstitial_Show();
    void RewardAdsLoaded(bool loaded);
    void RewardCallBack(bool watched);
    int RegisterAdsAvailableCallback(std::function<void(bool)> callback);
    void UnRegisterAdsAvailableCallback(int token);
    void Banner_Show();
    void Banner_Hide();
    void Banner_Reload();
    void Interstitial_Reload();
    void Reward_Reload();
    void InitAds();
    // The wrappers report that a video opened (the request timeout counts again from here).
    void RewardVideoOpened();
    // Re-reads the daily counter from the store, starting a new day when the trusted date moved on.
    void InitDailyCounter();

    // Façade duties.
    bool notifyAvaiable() const;
    void SetNotifyAvaiable(bool on);
    void CheckDevMode();
    void GotoDevMode() { ++devCount; }
    void GotoDevMode2() { ++devCount2; }
    void ShowUpdateDialog();
    void ShowRateUsDialog();
    void OnRate();
    void OnFanPage();
    void OnPrivacy();
    void OnMoreGame();
    void NativeShare() {}
    void ClearData();
    void Cheat();
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, int value);
    void TrackEvent(const std::string& eventName, const std::string& value);
    void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);

    // Textual version check of the update prompt: the app's version, compared as text ignoring case, is
    // smaller than the published one ("1.10" is smaller than "1.9").
    static bool IsOlderVersion(const std::string& appVersion, const std::string& published);

private:
    // The network chosen by InitAds holds for the run (a fetched "BackupAds" counts from the next start).
    bool UsesBackup() const { return _networkChosen ? _chosenBackup : (backupAds || testAds); }
    int64_t TrustedNow() const;
    double RealNow() const;
    void DeliverTimedOut();
    engine::Routine PreviewAd();

    static inline engine::Ref<RQ_Interface> _current;
    static inline PromptPresenter* _presenter = nullptr;
    LogPromptPresenter _logPresenter;
    int _rewardLoadedToken = 0;
    bool _networkChosen = false;
    bool _chosenBackup = false;
    uint64_t _requestId = 0;                    // the request in progress (or the last one)
    double _requestClockStart = 0;              // real seconds when the timeout started counting
    std::function<void(bool)> _pendingCombined; // kept for the timeout
};

} // namespace vaeloria
