#pragma once
// The desktop stand-in for the backup ad network: PlacementAdSdk over HouseAdServer. Placements load after
// the server's delay (or fail with NO_FILL) and show our house adverts. A placement is a rewarded video when
// registered so (the default "rewardedVideo" is), otherwise an interstitial. A rewarded placement closed
// before the end completes as SKIPPED, watched to the end as COMPLETED; an interstitial always COMPLETED.
// With AdFill::FAIL_SHOW rewarded placements fail when shown.
#include <memory>
#include <set>
#include <string>

#include "engine/platform/HouseAdServer.h"
#include "engine/platform/PlacementAdSdk.h"

namespace engine {

class HousePlacementNetwork : public PlacementAdSdk {
public:
    explicit HousePlacementNetwork(HouseAdServer& server);
    ~HousePlacementNetwork() override;

    void Initialize(const std::string& gameId, bool testMode, PlacementAdListener* listener) override;
    void SetListener(PlacementAdListener* listener) override { _listener = listener; }
    void Load(const std::string& placementId) override;
    void Show(const std::string& placementId) override;

    void SetRewardedPlacement(const std::string& placementId) { _rewarded.insert(placementId); }
    bool initialized() const { return _initialized; }
    bool testMode() const { return _testMode; }
    bool IsLoaded(const std::string& placementId) const { return _loaded.count(placementId) > 0; }

private:
    HouseAdServer& _server;
    PlacementAdListener* _listener = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::set<std::string> _rewarded{"rewardedVideo"};
    std::set<std::string> _loaded;
    bool _initialized = false;
    bool _testMode = false;
};

} // namespace engine
