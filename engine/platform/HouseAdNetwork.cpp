/*
 * Implements the advert interfaces over a HouseAdServer, which does the loading, presenting and
 * queueing. LoadAd() asks the server for a result that marks the advert loaded or failed, and
 * Show() hands a loaded advert over, after which the server's callbacks come back as the advert's
 * events. Queued work captures a raw `this` beside a weak token and tests the token before it
 * touches the object. Adverts hold the server by reference, so it has to outlive them.
 */
#include "engine/platform/HouseAdNetwork.h"

#include <memory>

namespace engine {

namespace {
// Callbacks are queued on the server and may come due after their advert is gone: each advert holds a
// token the queued work checks first.
using Alive = std::shared_ptr<bool>;

// Calls a copy of the callback: the handler may replace the very advert that raised it (a closed video
// requests the next one), which destroys the original std::function mid-call.
template <class F, class... A> void Fire(const F& f, A&&... args) {
    if (!f) return;
    F copy = f;
    copy(std::forward<A>(args)...);
}

class HouseInterstitial : public InterstitialAd {
public:
    explicit HouseInterstitial(HouseAdServer& server) : _server(server) {}
    ~HouseInterstitial() override { *_alive = false; }

    void LoadAd() override {
        _loaded = false;
        _server.RequestLoad([this, alive = std::weak_ptr<bool>(_alive)](const std::string& error) {
            // There are two ways to be gone: expired means the object was deleted, false means
            // Destroy() was called while the owner still holds it.
            if (alive.expired() || !*alive.lock()) return;
            // Set before the event so a handler may call Show() at once. Nothing touches the
            // object after Fire, since the handler may have deleted it.
            _loaded = error.empty();
            if (_loaded) {
                Fire(onAdLoaded);
            } else {
                Fire(onAdFailedToLoad, error);
            }
        });
    }
    bool IsLoaded() const override { return _loaded && *_alive; }
    void Show() override {
        if (!IsLoaded()) return;
        // A weak copy, so queued work does not keep the token alive past its advert.
        std::weak_ptr<bool> alive = _alive;
        auto live = [alive] { return !alive.expired() && *alive.lock(); };
        if (!_server.Present(AdFormat::INTERSTITIAL, nullptr, [this, live](bool) {
                if (live()) Fire(onAdClosed);
            }))
            return; // another advert is on screen: this one stays loaded
        _loaded = false;
        _server.Post([this, live] {
            if (live()) Fire(onAdOpening);
        });
    }
    void Destroy() override {
        *_alive = false;
        _loaded = false;
    }

private:
    HouseAdServer& _server;
    Alive _alive = std::make_shared<bool>(true);
    bool _loaded = false;
};

class HouseRewarded : public RewardedAd {
public:
    explicit HouseRewarded(HouseAdServer& server) : _server(server) {}
    ~HouseRewarded() override { *_alive = false; }

    void LoadAd() override {
        _loaded = false;
        _server.RequestLoad([this, alive = std::weak_ptr<bool>(_alive)](const std::string& error) {
            // This type has no Destroy(), so an expired token is the one case to catch.
            if (alive.expired()) return;
            _loaded = error.empty();
            if (_loaded) {
                Fire(onAdLoaded);
            } else {
                Fire(onAdFailedToLoad, error);
            }
        });
    }
    bool IsLoaded() const override { return _loaded; }
    void Show() override {
        if (!_loaded) return;
        std::weak_ptr<bool> alive = _alive;
        auto live = [alive] { return !alive.expired(); };
        // Here the load succeeded but playing fails: the advert is used up, and the game hears of
        // it through onAdFailedToShow.
        if (_server.fill == AdFill::FAIL_SHOW) {
            _loaded = false;
            _server.Post([this, live] {
                if (live()) Fire(onAdFailedToShow, "Internal error: the video could not be played");
            });
            return;
        }
        const bool presented = _server.Present(
            AdFormat::REWARDED,
            [this, live] {
                if (live())
                    Fire(onUserEarnedReward, HouseAdNetwork::REWARD_AMOUNT, HouseAdNetwork::REWARD_TYPE);
            },
            [this, live](bool) {
                if (live()) Fire(onAdClosed);
            });
        // Used up even when Present() refuses, unlike an interstitial, so the game has to call
        // LoadAd() again before the next Show().
        _loaded = false;
        _server.Post([this, live, presented] {
            if (!live()) return;
            if (!presented) {
                Fire(onAdFailedToShow, "Another advert is already showing");
            } else {
                Fire(onAdOpening);
            }
        });
    }

private:
    HouseAdServer& _server;
    Alive _alive = std::make_shared<bool>(true);
    bool _loaded = false;
};

class HouseBanner : public BannerView {
public:
    explicit HouseBanner(HouseAdServer& server) : _server(server) {}
    ~HouseBanner() override { Destroy(); }

    void LoadAd() override {
        _server.RequestLoad([this, alive = std::weak_ptr<bool>(_alive)](const std::string& error) {
            if (alive.expired() || !*alive.lock()) return;
            _loaded = error.empty();
            if (_loaded) {
                // Shown before the event, so a handler that calls Hide() has the last word.
                if (_wantShown) _server.SetBannerVisible(true);
                Fire(onAdLoaded);
            } else {
                Fire(onAdFailedToLoad, error);
            }
        });
    }
    void Show() override {
        _wantShown = true;
        if (_loaded) _server.SetBannerVisible(true);
    }
    void Hide() override {
        _wantShown = false;
        if (*_alive) _server.SetBannerVisible(false);
    }
    void Destroy() override {
        if (!*_alive) return;
        // Hide() reaches the server only while the token is true, so it has to run before the
        // token is cleared. The early return above matters because SetBannerVisible() names no
        // banner: hiding again from the destructor could take down a newer one.
        Hide();
        *_alive = false;
    }

private:
    HouseAdServer& _server;
    Alive _alive = std::make_shared<bool>(true);
    bool _loaded = false;
    bool _wantShown = true; // a banner shows once loaded until hidden
};
} // namespace

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    // The callback is moved into the queued work, so it stays valid after Initialize() returns; an
    // empty one is skipped.
    _server.PostAfter(HouseAdServer::INIT_SECONDS, [fn = std::move(onComplete)] {
        if (fn) fn();
    });
}

// House adverts do not depend on a unit id, so the argument is ignored here and in the two methods
// below.
std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(_server);
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string&) {
    return std::make_unique<HouseRewarded>(_server);
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&) {
    return std::make_unique<HouseBanner>(_server);
}

} // namespace engine
