/*
 * Runs adverts through an SDK that identifies them by placement id and reports to this object as
 * its listener. When the façade selects backup or test ads, Init starts the SDK, and its
 * completion loads both placements. Events for either placement arrive at the same methods, so
 * each compares the id, and only the rewarded one leads to a call into the game. Results and load
 * reports are passed on one frame later by coroutines.
 */
#include "game/services/RQ_Ads_Backup.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

using engine::Log;

void RQ_Ads_Backup::Awake() {
    if (_current && _current.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _current = this;
}

void RQ_Ads_Backup::Start() {
    if (_current.Get() != this) return;
    Invoke("Init", 0.2f, [this] { Init(); });
}

void RQ_Ads_Backup::OnDestroy() {
    // Only the instance that registered itself clears the listener, so destroying a duplicate or
    // an idle wrapper leaves it alone. The engine or the service may already be gone at shutdown,
    // hence the checks.
    if (_listening && engine::Engine::HasCurrent()) {
        if (auto* p = engine::Engine::Current().TryService<engine::PlatformServices>())
            p->backupAds().SetListener(nullptr);
    }
    if (_current.Get() == this) _current.Reset();
}

engine::PlacementAdSdk& RQ_Ads_Backup::Sdk() {
    return engine::Engine::Current().Service<engine::PlatformServices>().backupAds();
}

void RQ_Ads_Backup::Init() {
    auto* facade = RQ_Interface::Current();
    // Without a façade this wrapper stays idle and RQ_Ads does the work.
    if (!facade || !(facade->backupAds || facade->testAds)) return;
    // Set before Initialize, because that call hands this object to the SDK as listener.
    _listening = true;
    Sdk().Initialize(AndroidGameId, facade->testAds, this);
}

void RQ_Ads_Backup::OnInitializationComplete() {
    Log::Info("[RQ_Ads_Backup] initialisation complete");
    Sdk().Load(InterPlasceId);
    Sdk().Load(RewardPlasceId);
}

void RQ_Ads_Backup::OnInitializationFailed(const std::string& error, const std::string& message) {
    Log::Error("[RQ_Ads_Backup] initialisation failed: " + error + " - " + message);
}

void RQ_Ads_Backup::OnAdLoaded(const std::string& placementId) {
    // Only the rewarded placement is announced to the game; a loaded interstitial is not reported.
    if (placementId == RewardPlasceId) StartCoroutine(LoadedEvent());
}

void RQ_Ads_Backup::OnFailedToLoad(const std::string& placementId, const std::string& error,
                                   const std::string& message) {
    Log::Info("Error loading Ad Unit: " + placementId + " - " + error + " - " + message);
}

void RQ_Ads_Backup::OnShowFailure(const std::string& placementId, const std::string& error,
                                  const std::string& message) {
    Log::Info("Error showing Ad Unit " + placementId + ": " + error + " - " + message);
    if (placementId != RewardPlasceId) return;
    // The caller hears "not watched" instead of waiting for a completion that never comes; the next video
    // loads.
    StartCoroutine(RewardedEvent(false));
    Sdk().Load(RewardPlasceId);
}

void RQ_Ads_Backup::OnShowStart(const std::string& placementId) {
    if (placementId != RewardPlasceId) return;
    if (auto* facade = RQ_Interface::Current()) facade->RewardVideoOpened();
}

// Only COMPLETED yields true; skipped and unknown endings both yield false. After the result is
// queued, the next video is loaded whatever the ending was.
void RQ_Ads_Backup::OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) {
    if (placementId != RewardPlasceId) return;
    switch (state) {
    case engine::ShowCompletionState::SKIPPED:
        StartCoroutine(RewardedEvent(false));
        break;
    case engine::ShowCompletionState::UNKNOWN:
        StartCoroutine(RewardedEvent(false));
        Log::Warning("The ad did not finish due to an error.");
        break;
    case engine::ShowCompletionState::COMPLETED:
        StartCoroutine(RewardedEvent(true));
        break;
    }
    Sdk().Load(RewardPlasceId);
}

void RQ_Ads_Backup::ShowIntersBackup() {
    Sdk().Show(InterPlasceId);
}

// The callback is stored before Show, so a failure reported right away still reaches this caller.
void RQ_Ads_Backup::ShowRewardBackup(std::function<void(bool)> cb) {
    OnRewardResult = std::move(cb);
    Sdk().Show(RewardPlasceId);
}

// Calls back at once, without the one-frame wait and without loading another video.
void RQ_Ads_Backup::FakeRewardResult(bool res) {
    auto result = OnRewardResult;
    if (result) result(res);
}

engine::Routine RQ_Ads_Backup::RewardedEvent(bool res) {
    co_await engine::WaitFrames(1);
    // Works on a copy, so the callback can install a new OnRewardResult while it is still running.
    auto result = OnRewardResult;
    if (result) result(res);
}

engine::Routine RQ_Ads_Backup::LoadedEvent() {
    co_await engine::WaitFrames(1);
    Reward_Loaded.Invoke(true);
}

} // namespace vaeloria
