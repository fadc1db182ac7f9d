#pragma once
// The platform services of one engine: the two ad networks, remote configuration, local notifications and
// analytics. Created with desktop implementations on first use (engine.Service<PlatformServices>()); a
// platform with real SDKs installs its own with the Set* calls before the game's services start.
//
// Each frame, at the start of the INPUT phase: work posted to MainThreadQueue runs, then the house ad
// server ticks with game time (so desktop adverts, their delays and timers replay exactly headless).
//
// Desktop defaults: house adverts that fill (AdFill::FILL), closing themselves when the engine is headless;
// remote configuration with nothing published; notifications in memory until AttachStore.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/AdNetworkSdk.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/HouseAdServer.h"
#include "engine/platform/HousePlacementNetwork.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlacementAdSdk.h"
#include "engine/platform/RemoteConfigSource.h"
#include "engine/platform/StoredNotifications.h"

namespace engine {

class PlatformServices : public EngineService {
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    AdNetworkSdk& primaryAds() { return *_primary; }
    PlacementAdSdk& backupAds() { return *_backup; }
    RemoteConfigSource& remoteConfig() { return *_remote; }
    LocalNotifications& notifications() { return *_notifications; }
    Analytics& analytics() { return *_analytics; }

    void SetPrimaryAds(std::unique_ptr<AdNetworkSdk> sdk) { _primary = std::move(sdk); }
    void SetBackupAds(std::unique_ptr<PlacementAdSdk> sdk) { _backup = std::move(sdk); }
    void SetRemoteConfig(std::unique_ptr<RemoteConfigSource> source) { _remote = std::move(source); }
    void SetNotifications(std::unique_ptr<LocalNotifications> n) { _notifications = std::move(n); }
    void SetAnalytics(std::unique_ptr<Analytics> a) { _analytics = std::move(a); }

    // The desktop pieces (always present; unused once real SDKs are installed).
    HouseAdServer& houseAds() { return _houseAds; }
    // The desktop notifications when they are the installed ones, else null.
    StoredNotifications* storedNotifications();

private:
    Engine& _engine;
    int _hook = 0;
    HouseAdServer _houseAds;
    std::unique_ptr<AdNetworkSdk> _primary;
    std::unique_ptr<PlacementAdSdk> _backup;
    std::unique_ptr<RemoteConfigSource> _remote;
    std::unique_ptr<LocalNotifications> _notifications;
    std::unique_ptr<Analytics> _analytics;
};

} // namespace engine
