#pragma once
// The primary advertising network as the game sees it: an SDK with interstitial, rewarded-video and banner
// objects that load by unit id and report through events. Desktop builds use HouseAdNetwork (our own
// full-screen adverts for the game); an Android build implements the same interface over the network's SDK.
//
// Threading contract: every callback below runs on the main thread, between frames or inside a frame. An
// implementation whose SDK calls back on other threads posts each call through MainThreadQueue first.
// Callbacks may be empty; an object destroyed (or released) never calls back again.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One full-screen advert between screens.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;

    virtual void LoadAd() = 0; // a default request
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert full screen; does nothing when none is loaded.
    virtual void Show() = 0;
    // Releases the advert; no callback runs afterwards.
    virtual void Destroy() = 0;
};

// A video the player chooses to watch for a reward.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    // The player watched long enough to earn the reward; arrives before onAdClosed.
    std::function<void(double amount, const std::string& type)> onUserEarnedReward;
    std::function<void()> onAdClosed;

    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A strip advert at the bottom of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;

    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;
    // Starts the SDK; `onComplete` runs once it is ready to load adverts.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // On platforms that can, pause the app while an advert covers it.
    virtual void SetPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    // The standard banner size at the bottom of the screen.
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
};

} // namespace engine
