/*
 * Builds the desktop services around one shared house ad server and drives them from a single
 * INPUT phase hook.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Time.h"
#include "engine/platform/JsonFileRemoteConfig.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

PlatformServices::PlatformServices(Engine& engine)
    : _engine(engine), _primary(std::make_unique<HouseAdNetwork>(_houseAds)),
      _backup(std::make_unique<HousePlacementNetwork>(_houseAds)),
      _remote(std::make_unique<JsonFileRemoteConfig>()),
      _notifications(std::make_unique<StoredNotifications>()), _analytics(std::make_unique<LogAnalytics>()) {
    _houseAds.autoClose = engine.headless();
    MainThreadQueue::Clear(); // nothing from an earlier engine runs in this one
    _hook = engine.AddPhaseHook(FramePhase::INPUT, [this] {
        // Drained first, so an advert callback that this work posts without delay still runs in
        // the Tick below.
        MainThreadQueue::Drain();
        _houseAds.Tick(Time::timeAsDouble);
    });
}

PlatformServices::~PlatformServices() {
    // The hook captures this, so it must go before the members it uses are destroyed.
    _engine.RemovePhaseHook(_hook);
    MainThreadQueue::Clear();
}

StoredNotifications* PlatformServices::storedNotifications() {
    return dynamic_cast<StoredNotifications*>(_notifications.get());
}

} // namespace engine
