/*
 * Keeps adverts loaded ahead of time and reports how rewarded videos end. Awake lets one instance
 * survive, Start schedules Init, and the SDK's completion makes the first requests. For a rewarded
 * video, Reward_Show stores the game's callback, the SDK's events set RewardSuccess, and
 * DeliverResult passes that flag on a frame later. Handlers that touch the wrapper hold a Ref and
 * check it, since an event may arrive after the component is gone.
 */
#include "game/services/RQ_Ads.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

namespace {
using engine::Log;

// Stream output drops trailing zeros: 10.0 becomes "10", where std::to_string would give
// "10.000000".
std::string AmountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}
} // namespace

void RQ_Ads::Awake() {
    // A second instance removes its whole GameObject, not just this component, and leaves _current
    // with the first.
    if (_current && _current.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _current = this;
}

void RQ_Ads::Start() {
    if (_current.Get() != this) return;
    Invoke("Init", 0.1f, [this] { Init(); });
}

void RQ_Ads::OnDestroy() {
    // Released adverts never call back into a destroyed wrapper.
    interstitial.reset();
    rewardedAd.reset();
    bannerView.reset();
    // A duplicate is destroyed through here as well and must not clear the surviving instance.
    if (_current.Get() == this) _current.Reset();
}

engine::AdNetworkSdk& RQ_Ads::Sdk() {
    return engine::Engine::Current().Service<engine::PlatformServices>().primaryAds();
}

void RQ_Ads::Init() {
    auto* facade = RQ_Interface::Current();
    // RQ_Ads_Backup::Init tests the same two flags the other way round, so only one of the
    // wrappers starts. With no façade this one does.
    if (facade && (facade->backupAds || facade->testAds)) return;
    Sdk().SetPauseOnBackground(true);
    engine::Ref<RQ_Ads> self = this;
    Sdk().Initialize([self] {
        // The SDK's completion, run on the main thread.
        RQ_Ads* ads = self.Get();
        if (!ads) return;
        ads->_initialized = true;
        Log::Info("[RQ_Ads] initialisation complete");
        if (ads->BannerEnable) ads->Banner_Request();
        ads->Interstitial_Request();
        ads->Reward_Request();
    });
}

// --- interstitial ---------------------------------------------------------------------------------------

void RQ_Ads::Interstitial_Request() {
    if (interstitial) interstitial->Destroy();
    interstitial = Sdk().CreateInterstitial(InterstitialID);
    if (!interstitial) return; // the SDK offers no interstitials
    interstitial->onAdLoaded = [] { Log::Info("HandleAdLoaded event received"); };
    interstitial->onAdFailedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    interstitial->onAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    interstitial->onAdLeavingApplication = [] { Log::Info("HandleAdLeavingApplication event received"); };
    engine::Ref<RQ_Ads> self = this;
    interstitial->onAdClosed = [self] {
        Log::Info("HandleAdClosed event received");
        if (auto* ads = self.Get()) ads->Interstitial_Request(); // the next one loads right away
    };
    interstitial->LoadAd();
}

// When no advert is ready, nothing is shown; the call starts a new load for a later attempt.
void RQ_Ads::Interstitial_Show() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        Interstitial_Request();
}

// --- rewarded video -------------------------------------------------------------------------------------

void RQ_Ads::Reward_Request() {
    rewardedAd = Sdk().CreateRewarded(RewardID);
    if (!rewardedAd) return;
    engine::Ref<RQ_Ads> self = this;
    rewardedAd->onAdLoaded = [self] {
        Log::Info("HandleRewardedAdLoaded event received");
        if (auto* ads = self.Get()) ads->DeliverLoaded(true);
    };
    rewardedAd->onAdFailedToLoad = [self](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
        if (auto* ads = self.Get()) ads->DeliverLoaded(false);
    };
    rewardedAd->onAdOpening = [self] {
        Log::Info("HandleRewardedAdOpening event received");
        auto* ads = self.Get();
        if (!ads) return;
        // Cleared as each video opens, so a reward earned in the previous one does not count
        // again.
        ads->RewardSuccess = false;
        ads->DeliverLoaded(false); // the video on screen is no longer available
        if (auto* facade = RQ_Interface::Current()) facade->RewardVideoOpened();
    };
    rewardedAd->onAdFailedToShow = [self](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
        auto* ads = self.Get();
        if (!ads) return;
        ads->DeliverLoaded(false);
        // The caller hears "not watched" instead of waiting for a close that never comes, and the next
        // video loads.
        ads->RewardSuccess = false;
        ads->DeliverResult();
        ads->Reward_Request();
    };
    rewardedAd->onUserEarnedReward = [self](double amount, const std::string& type) {
        Log::Info("HandleRewardedAdRewarded event received for " + AmountText(amount) + " " + type);
        // Only records the reward; the game hears of it when the video closes. A video closed
        // early leaves the flag false.
        if (auto* ads = self.Get()) ads->RewardSuccess = true;
    };
    rewardedAd->onAdClosed = [self] {
        Log::Info("HandleRewardedAdClosed event received");
        auto* ads = self.Get();
        if (!ads) return;
        ads->Reward_Request(); // preload the next
        ads->DeliverResult();
    };
    rewardedAd->LoadAd();
}

// The callback is stored before Show, so it is in place for any event that follows. With no video
// ready the caller gets false through the same delayed path, not from inside this call.
void RQ_Ads::Reward_Show(std::function<void(bool)> callback) {
    OnRewardResult = std::move(callback);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    RewardSuccess = false;
    DeliverResult();
}

void RQ_Ads::DeliverResult() {
    StartCoroutine(Reward_Result());
}

void RQ_Ads::DeliverLoaded(bool stt) {
    StartCoroutine(Loaded_Result(stt));
}

// Both the callback and RewardSuccess are read after the wait, so the values that count are those
// of the next frame, not those at the time of the SDK event.
engine::Routine RQ_Ads::Reward_Result() {
    co_await engine::WaitFrames(1);
    auto result = OnRewardResult; // the callback may install the next one
    if (result) result(RewardSuccess);
}

// stt is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine RQ_Ads::Loaded_Result(bool stt) {
    co_await engine::WaitFrames(1);
    Reward_Loaded.Invoke(stt);
}

// Answers the stored callback directly, without the SDK, the one-frame wait or RewardSuccess, and
// then requests a new video.
void RQ_Ads::FakeRewardResult(bool res) {
    auto result = OnRewardResult;
    if (result) result(res);
    Reward_Request();
}

// --- banner ---------------------------------------------------------------------------------------------

void RQ_Ads::Banner_Request() {
    if (!BannerEnable) return;
    if (bannerView) bannerView->Destroy();
    bannerView = Sdk().CreateBanner(BanerID);
    if (!bannerView) return;
    bannerView->onAdLoaded = [] { Log::Info("HandleAdLoaded event received"); };
    bannerView->onAdFailedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->onAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    bannerView->onAdClosed = [] { Log::Info("HandleAdClosed event received"); };
    bannerView->onAdLeavingApplication = [] { Log::Info("HandleAdLeavingApplication event received"); };
    bannerView->LoadAd();
    // Loaded but kept out of sight until Banner_Show is called.
    bannerView->Hide();
}

void RQ_Ads::Banner_Show() {
    // Does nothing while banners are disabled or no banner has been created yet.
    if (BannerEnable && bannerView) bannerView->Show();
}

void RQ_Ads::Banner_Hide() {
    if (BannerEnable && bannerView) bannerView->Hide();
}

} // namespace vaeloria
