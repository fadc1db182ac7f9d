/*
 * Runs house adverts on a clock that moves only in Tick. Posts wait in one list with a due time
 * and a sequence number, and a load request is a post delayed by the fill mode. Present opens the
 * single session, Tick advances it, and EndSession closes it and reports whether the reward was
 * earned. A screen is optional and is told of changes when attached.
 */
#include "engine/platform/HouseAdServer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ParseAdFill(std::string_view text, AdFill& out) {
    if (text == "fill")
        out = AdFill::FILL;
    else if (text == "nofill")
        out = AdFill::NOFILL;
    else if (text == "fail-show")
        out = AdFill::FAIL_SHOW;
    else if (text == "slow")
        out = AdFill::SLOW;
    else
        return false;
    return true;
}

const char* AdFillName(AdFill fill) {
    switch (fill) {
    case AdFill::FILL:
        return "fill";
    case AdFill::NOFILL:
        return "nofill";
    case AdFill::FAIL_SHOW:
        return "fail-show";
    case AdFill::SLOW:
        return "slow";
    }
    return "fill";
}

bool AdSession::closable() const {
    return _format == AdFormat::REWARDED || _shown + 1e-9 >= HouseAdServer::INTERSTITIAL_CLOSABLE_SECONDS;
}

int AdSession::secondsLeft() const {
    if (_format != AdFormat::REWARDED || _earned) return 0;
    // An unearned video never reads 0: at 3.2 seconds shown, 1.8 remain and the result is 2.
    // Subtracting 1e-9 keeps rounding error, such as 3.0000000001 remaining, from showing as 4.
    return std::max(1, int(std::ceil(HouseAdServer::VIDEO_SECONDS - _shown - 1e-9)));
}

void AdSession::Close() {
    if (closable()) _closeRequested = true;
}

void HouseAdServer::SetScreen(AdScreen* screen) {
    // An open session moves to the new screen and keeps its elapsed time; the old screen closes
    // its view first.
    if (_screen && _showing) _screen->CloseAd();
    _screen = screen;
    if (_screen && _showing) _screen->OpenAd(_session);
    if (_screen) _screen->SetBannerVisible(_bannerVisible, 0);
}

void HouseAdServer::Post(std::function<void()> fn) {
    PostAfter(0.0, std::move(fn));
}

void HouseAdServer::PostAfter(double seconds, std::function<void()> fn) {
    _timed.push_back(Timed{_now + seconds, _nextOrder++, std::move(fn)});
}

void HouseAdServer::RequestLoad(std::function<void(const std::string& error)> done) {
    // The fill mode is read now, so changing it later does not affect requests already waiting.
    const bool filled = fill != AdFill::NOFILL;
    PostAfter(LoadDelay(), [done = std::move(done), filled] { done(filled ? "" : "No fill"); });
}

bool HouseAdServer::Present(AdFormat format, std::function<void()> onEarned,
                            std::function<void(bool earned)> onClosed) {
    if (_showing) return false;
    _showing = true;
    _session = AdSession{};
    _session._server = this;
    _session._format = format;
    _session._creative = _nextCreative++;
    _session._openedAt = _now;
    _onEarned = std::move(onEarned);
    _onClosed = std::move(onClosed);
    if (_screen) _screen->OpenAd(_session);
    return true;
}

void HouseAdServer::SetBannerVisible(bool visible) {
    _bannerVisible = visible;
    if (_screen) _screen->SetBannerVisible(visible, 0);
}

void HouseAdServer::EndSession() {
    if (_screen) _screen->CloseAd();
    _showing = false;
    // Both handlers are cleared before the call, so onClosed may Present the next advert without
    // its new handlers being wiped.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    _onEarned = nullptr;
    if (onClosed) onClosed(_session._earned);
}

void HouseAdServer::Tick(double now) {
    _now = now;
    // Due posts, oldest first; posts made while running wait for the next tick.
    std::vector<Timed> due;
    // Due posts move to a local list before any runs, because a callback that posts appends to
    // _timed and could reallocate it mid-loop.
    auto split = std::stable_partition(_timed.begin(), _timed.end(),
                                       [now](const Timed& t) { return t.due > now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_timed.end()));
    _timed.erase(split, _timed.end());
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due)
        t.fn();

    if (!_showing) return;
    _session._shown = now - _session._openedAt;
    if (_session._format == AdFormat::REWARDED && !_session._earned &&
        _session._shown + 1e-9 >= VIDEO_SECONDS) {
        // Set before the callback so the reward is reported once. With nobody to tap, the same
        // Tick goes on to end the session, so onEarned runs before onClosed(true).
        _session._earned = true;
        if (_onEarned) _onEarned();
    }
    const bool nobodyToTap = autoClose || !_screen;
    const bool done = _session._format == AdFormat::REWARDED ? _session._earned : _session.closable();
    if (_session._closeRequested || (nobodyToTap && done)) EndSession();
}

} // namespace engine
