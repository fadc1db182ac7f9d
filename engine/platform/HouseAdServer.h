#pragma once
// What the two desktop ad networks share: our own house adverts for the game, served with the delays and
// failures of a real network, and the full-screen session the player sees and closes.
//
//   load: LOAD_SECONDS (SLOW_LOAD_SECONDS with AdFill::SLOW) of game time, then filled or "No fill"
//   interstitial: closable after INTERSTITIAL_CLOSABLE_SECONDS
//   rewarded video: plays VIDEO_SECONDS with a countdown; closing it earlier forfeits the reward
//
// Every network callback goes through Post and runs at the next Tick, never inside the call that caused it,
// as an SDK answers asynchronously. Tick runs once per frame (PlatformServices hooks it into the INPUT
// phase) with game time, so a headless run replays exactly. The screen (AdScreen) only draws a session and
// forwards the player's tap; with no screen attached, or with autoClose, a session closes itself as soon
// as it may (headless runs have nobody to tap).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The --ads switch: how the desktop networks behave.
enum class AdFill {
    FILL,      // every request fills after a short delay
    NOFILL,    // every request fails to load ("No fill")
    FAIL_SHOW, // videos load but fail when shown
    SLOW,      // every request fills after a long delay
};
bool ParseAdFill(std::string_view text, AdFill& out); // "fill", "nofill", "fail-show", "slow"
const char* AdFillName(AdFill fill);

enum class AdFormat { INTERSTITIAL, REWARDED };

class HouseAdServer;

// One advert on screen. The screen reads it every frame and calls Close when the player taps close.
class AdSession {
public:
    AdFormat format() const { return _format; }
    int creative() const { return _creative; } // which house advert, 0.. (the screen wraps it)
    double secondsShown() const { return _shown; }
    // The close control works: after INTERSTITIAL_CLOSABLE_SECONDS for an interstitial, at once for a video
    // (closing early forfeits the reward).
    bool closable() const;
    // Whole seconds left to earn the reward (videos), rounded up; 0 once earned.
    int secondsLeft() const;
    bool earned() const { return _earned; }
    // The player closes the advert. Ignored while not closable.
    void Close();

private:
    friend class HouseAdServer;
    HouseAdServer* _server = nullptr;
    AdFormat _format = AdFormat::INTERSTITIAL;
    int _creative = 0;
    double _shown = 0;
    double _openedAt = 0;
    bool _earned = false;
    bool _closeRequested = false;
};

// Draws house adverts. Implemented by the game (its art); the server tells it when to open and close.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    // `session` stays valid until CloseAd.
    virtual void OpenAd(AdSession& session) = 0;
    virtual void CloseAd() = 0;
    // The banner strip at the bottom of the screen.
    virtual void SetBannerVisible(bool visible, int creative) = 0;
};

class HouseAdServer {
public:
    static constexpr double LOAD_SECONDS = 0.5;
    static constexpr double SLOW_LOAD_SECONDS = 6.0;
    static constexpr double INIT_SECONDS = 0.3;
    static constexpr double INTERSTITIAL_CLOSABLE_SECONDS = 2.0;
    static constexpr double VIDEO_SECONDS = 5.0;

    AdFill fill = AdFill::FILL;
    // Close every advert as soon as it may be closed (a video when it has been watched).
    bool autoClose = false;

    // Not owned; null detaches (an open session then closes itself as with autoClose).
    void SetScreen(AdScreen* screen);
    AdScreen* screen() const { return _screen; }

    // Runs `fn` at the next Tick.
    void Post(std::function<void()> fn);
    // Runs `fn` after `seconds` of game time (at the first Tick at or after it).
    void PostAfter(double seconds, std::function<void()> fn);
    // Answers a load request after the fill mode's delay: `done("")` when filled, `done(message)` when not.
    void RequestLoad(std::function<void(const std::string& error)> done);
    double LoadDelay() const { return fill == AdFill::SLOW ? SLOW_LOAD_SECONDS : LOAD_SECONDS; }

    // Puts an advert on screen. False when one is already showing. `onEarned` runs once when a video has
    // played to the end; `onClosed(earned)` when the session ends. Both run from Tick.
    bool Present(AdFormat format, std::function<void()> onEarned, std::function<void(bool earned)> onClosed);
    bool showing() const { return _showing; }
    AdSession* session() { return _showing ? &_session : nullptr; }

    void SetBannerVisible(bool visible);
    bool bannerVisible() const { return _bannerVisible; }

    // One frame: due posts run (oldest first), the open session advances and may end. `now` is game
    // seconds.
    void Tick(double now);
    double now() const { return _now; }

private:
    friend class AdSession;
    struct Timed {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    void EndSession();

    AdScreen* _screen = nullptr;
    double _now = 0;
    uint64_t _nextOrder = 0;
    std::vector<Timed> _timed;
    bool _showing = false;
    AdSession _session;
    std::function<void()> _onEarned;
    std::function<void(bool)> _onClosed;
    int _nextCreative = 0;
    bool _bannerVisible = false;
};

} // namespace engine
