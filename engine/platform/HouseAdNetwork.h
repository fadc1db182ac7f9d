#pragma once
// The desktop stand-in for the primary ad network: AdNetworkSdk over HouseAdServer. Interstitials and
// rewarded videos load after the server's delay (or fail with "No fill"), show our house adverts full
// screen and report every event an SDK reports. With AdFill::FAIL_SHOW a loaded video fails when shown.
// The banner loads like the others and shows as the screen's bottom strip.
#include "engine/platform/AdNetworkSdk.h"
#include "engine/platform/HouseAdServer.h"

namespace engine {

class HouseAdNetwork : public AdNetworkSdk {
public:
    explicit HouseAdNetwork(HouseAdServer& server) : _server(server) {}

    void Initialize(std::function<void()> onComplete) override;
    void SetPauseOnBackground(bool pause) override { _pauseOnBackground = pause; }
    bool pauseOnBackground() const { return _pauseOnBackground; }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) override;

    // The reward each watched video grants (what an SDK's dashboard would configure).
    static constexpr double REWARD_AMOUNT = 1;
    static constexpr const char* REWARD_TYPE = "reward";

private:
    HouseAdServer& _server;
    bool _pauseOnBackground = false;
};

} // namespace engine
