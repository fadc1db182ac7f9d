#pragma once
// The backup advertising network: an SDK that shows adverts by placement id and reports to one listener.
// Desktop builds use HousePlacementNetwork; an Android build implements the same interface over the second
// network's SDK. Same threading contract as AdNetworkSdk: listener calls arrive on the main thread.
#include <string>

namespace engine {

enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

class PlacementAdListener {
public:
    virtual ~PlacementAdListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnFailedToLoad(const std::string& placementId, const std::string& error,
                                const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placementId, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class PlacementAdSdk {
public:
    virtual ~PlacementAdSdk() = default;
    // The listener must outlive the SDK's use of it, or be cleared with SetListener(nullptr).
    virtual void Initialize(const std::string& gameId, bool testMode, PlacementAdListener* listener) = 0;
    virtual void SetListener(PlacementAdListener* listener) = 0;
    virtual void Load(const std::string& placementId) = 0;
    // Shows a loaded placement; a placement that is not loaded reports OnShowFailure.
    virtual void Show(const std::string& placementId) = 0;
};

} // namespace engine
