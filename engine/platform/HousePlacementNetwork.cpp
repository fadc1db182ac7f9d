/*
 * Answers placement loads and shows from the shared house ad server and reports to one listener.
 * Initialization must complete before a Load can fill; a filled load puts the id in _loaded, and
 * Show takes it out again. Outcomes reach the listener from the server's Tick, not from inside the
 * call that caused them.
 */
#include "engine/platform/HousePlacementNetwork.h"

namespace engine {

HousePlacementNetwork::HousePlacementNetwork(HouseAdServer& server) : _server(server) {}

HousePlacementNetwork::~HousePlacementNetwork() {
    *_alive = false;
}

void HousePlacementNetwork::Initialize(const std::string& gameId, bool testMode,
                                       PlacementAdListener* listener) {
    _listener = listener;
    _testMode = testMode;
    // The callback waits in the server's list and may still be there after this network is
    // destroyed. The weak_ptr has expired by then, so the callback returns before touching any
    // member.
    _server.PostAfter(HouseAdServer::INIT_SECONDS, [this, alive = std::weak_ptr<bool>(_alive), gameId] {
        if (alive.expired()) return;
        if (gameId.empty()) {
            if (_listener) _listener->OnInitializationFailed("INVALID_ARGUMENT", "No game id given");
            return;
        }
        _initialized = true;
        if (_listener) _listener->OnInitializationComplete();
    });
}

void HousePlacementNetwork::Load(const std::string& placementId) {
    std::weak_ptr<bool> alive = _alive;
    if (!_initialized) {
        // Posted rather than called directly, so the listener is not re-entered from inside Load.
        _server.Post([this, alive, placementId] {
            if (!alive.expired() && _listener)
                _listener->OnFailedToLoad(placementId, "NOT_INITIALIZED", "Initialize the SDK first");
        });
        return;
    }
    _server.RequestLoad([this, alive, placementId](const std::string& error) {
        if (alive.expired()) return;
        if (error.empty()) {
            _loaded.insert(placementId);
            if (_listener) _listener->OnAdLoaded(placementId);
        } else if (_listener) {
            _listener->OnFailedToLoad(placementId, "NO_FILL", error + " for placement " + placementId);
        }
    });
}

void HousePlacementNetwork::Show(const std::string& placementId) {
    std::weak_ptr<bool> alive = _alive;
    auto fail = [this, alive, placementId](std::string error, std::string message) {
        _server.Post([this, alive, placementId, error, message] {
            if (!alive.expired() && _listener) _listener->OnShowFailure(placementId, error, message);
        });
    };
    if (!_loaded.count(placementId)) return fail("NOT_READY", "Placement " + placementId + " is not ready");
    const bool rewarded = _rewarded.count(placementId) > 0;
    // Spent before the checks below, so a show that fails there also needs a fresh Load.
    _loaded.erase(placementId); // one load, one show
    if (rewarded && _server.fill == AdFill::FAIL_SHOW)
        return fail("VIDEO_PLAYER_ERROR", "The video could not be played");
    const bool presented = _server.Present(
        rewarded ? AdFormat::REWARDED : AdFormat::INTERSTITIAL, nullptr,
        [this, alive, placementId, rewarded](bool earned) {
            if (alive.expired() || !_listener) return;
            _listener->OnShowComplete(placementId, !rewarded || earned ? ShowCompletionState::COMPLETED
                                                                       : ShowCompletionState::SKIPPED);
        });
    if (!presented) return fail("ALREADY_SHOWING", "Another advert is already showing");
    // Tick runs due posts before it advances the session, so a Show made outside Tick reports
    // OnShowStart ahead of OnShowComplete.
    _server.Post([this, alive, placementId] {
        if (!alive.expired() && _listener) _listener->OnShowStart(placementId);
    });
}

} // namespace engine
