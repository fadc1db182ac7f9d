#pragma once
// The primary ad network's wrapper: keeps one interstitial, one rewarded video and (when BannerEnable) one
// banner loaded through the platform's AdNetworkSdk, and turns the SDK's events into the game's two
// callbacks. Every result and availability report reaches the game on the main thread one frame after the
// SDK event (Reward_Result, Loaded_Result). Inactive (nothing initialised) when the façade uses the backup
// network.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/platform/AdNetworkSdk.h"

namespace vaeloria {

class RQ_Ads : public engine::Component {
public:
    static RQ_Ads* Current() { return _current.Get(); }

    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewardedAd;
    std::unique_ptr<engine::BannerView> bannerView;
    bool RewardSuccess = false; // the player earned the reward in the current video
    std::function<void(bool)> OnRewardResult;
    engine::Event<bool> Reward_Loaded;

    // Template values: ad unit ids per platform and the banner switch.
    bool BannerEnable = false;
    std::string InterstitialID = "house-interstitial";
    std::string RewardID = "house-rewarded";
    std::string BanerID = "house-banner";
    std::string InterstitialIOS, RewardIOS, BanerIOS;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Interstitial_Request();
    void Interstitial_Show();
    void Reward_Request();
    void Reward_Show(std::function<void(bool)> callback);
    void Banner_Request();
    void Banner_Show();
    void Banner_Hide();
    void FakeRewardResult(bool res);
    bool initialized() const { return _initialized; }

private:
    engine::AdNetworkSdk& Sdk();
    void DeliverResult();         // one frame later: OnRewardResult(RewardSuccess)
    void DeliverLoaded(bool stt); // one frame later: Reward_Loaded(stt)
    engine::Routine Reward_Result();
    engine::Routine Loaded_Result(bool stt);

    static inline engine::Ref<RQ_Ads> _current;
    bool _initialized = false;
};

} // namespace vaeloria
