#pragma once
// The backup ad network's wrapper: initialises the platform's PlacementAdSdk (0.2 s after start, only when
// the façade uses the backup network), loads the interstitial and rewarded placements and reports video
// results and availability one frame after the SDK (RewardedEvent, LoadedEvent).
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/platform/PlacementAdSdk.h"

namespace vaeloria {

class RQ_Ads_Backup : public engine::Component, public engine::PlacementAdListener {
public:
    static RQ_Ads_Backup* Current() { return _current.Get(); }

    // Template values.
    std::string AndroidGameId = "vaeloria-house";
    std::string IosGameId;
    std::string InterPlasceId = "video";
    std::string RewardPlasceId = "rewardedVideo";
    std::function<void(bool)> OnRewardResult;
    engine::Event<bool> Reward_Loaded;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ShowIntersBackup();
    void ShowRewardBackup(std::function<void(bool)> cb);
    void FakeRewardResult(bool res);

    // SDK listener.
    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnFailedToLoad(const std::string& placementId, const std::string& error,
                        const std::string& message) override;
    void OnShowFailure(const std::string& placementId, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override {}
    void OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) override;

private:
    engine::PlacementAdSdk& Sdk();
    engine::Routine RewardedEvent(bool res);
    engine::Routine LoadedEvent();

    static inline engine::Ref<RQ_Ads_Backup> _current;
    bool _listening = false;
};

} // namespace vaeloria
