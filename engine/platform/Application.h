#pragma once
// The app's dealings with the operating system: quitting, opening links, native alerts, and the folder the
// game may write to.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // Asks the main loop to stop after this frame (through the current Engine when there is one).
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest(); // for tests and restarts

    // Opens `url` in the system's browser or store. Only "https://", "http://" and "market://" links are
    // allowed: anything else (file:, javascript:, intent:, ...) is refused with a log line, so data can never
    // make the game open a local file or run script. Headless runs log the link instead of opening it.
    // Returns true when the link was allowed and handed on.
    static bool OpenURL(std::string_view url);
    // The safety rule alone: an allowed scheme, something after it, no spaces or control characters.
    static bool IsAllowedUrl(std::string_view url);
    // The allow-list: once any prefix is registered, OpenURL opens only links that start with one of them
    // (exact, case-sensitive), so a link from data or a remote value cannot send the player anywhere else.
    // The game registers its own pages and store links at start.
    static void AllowUrlPrefix(std::string prefix);
    static void ClearUrlAllowList(); // tests
    static bool IsOnAllowList(std::string_view url);
    // Replaces the opener behind OpenURL (tests). nullptr restores SDL_OpenURL.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // The frame rate the app asks the platform for (the display may cap it). The simulation always steps
    // 1/60 s; this only tells the window loop how often to present. Default 60.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();

    // A native alert with one OK button; blocks until dismissed. Headless, or when the platform cannot show
    // one, the title and text are logged instead. Returns true when a box was shown.
    static bool ShowMessageBox(std::string_view title, std::string_view text);

    // The folder for preferences and saves, without a trailing slash: the data dir when one was set,
    // otherwise SDL's pref path for our organisation and app (created if missing).
    static std::string PrefPath();
    // Overrides PrefPath (the app's --data-dir). An empty string returns to SDL's pref path. Set it before
    // the first PlayerPrefs call: the preference store opens its folder once.
    static void SetDataDir(std::string dir);

    static constexpr const char* PREF_ORGANISATION = "Vaeloria";
    static constexpr const char* PREF_APP = "VaeloriaClash";
};

} // namespace engine
