/*
 * Keeps the app's process-wide settings and its requests to the operating system in file-level
 * state: the quit flag, link rules, frame rate and data folder. A link passes the scheme check and
 * then the allow-list before it reaches a replacement opener, the headless log or SDL. Alerts use
 * the same headless test and fall back to the log. The state does not belong to an Engine, so a
 * restart inherits whatever is not cleared.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_quitRequested = false;
Application::UrlOpener g_urlOpener;
std::string g_dataDir;
std::string g_sdlPrefPath; // cached: SDL_GetPrefPath touches the file system
std::vector<std::string> g_urlAllowList;
int g_targetFrameRate = 60;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// No window to own an alert or a browser: a headless engine, or SDL's dummy video driver.
bool IsHeadless() {
    if (Engine::HasCurrent() && Engine::Current().headless()) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

std::string StripTrailingSlash(std::string path) {
    // The size test keeps a lone / intact, so the root folder does not turn into an empty path;
    // saves// becomes saves.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}
} // namespace

void Application::Quit() {
    // Set even without an engine, so a caller can still see the request through quitRequested().
    g_quitRequested = true;
    if (Engine::HasCurrent()) Engine::Current().Quit();
}

bool Application::quitRequested() {
    return g_quitRequested;
}
void Application::ClearQuitRequest() {
    g_quitRequested = false;
}

bool Application::IsAllowedUrl(std::string_view url) {
    static constexpr std::string_view ALLOWED[] = {"https://", "http://", "market://"};
    for (char c : url) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    for (std::string_view scheme : ALLOWED) {
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

void Application::AllowUrlPrefix(std::string prefix) {
    // An empty prefix would match every link and undo the list.
    if (prefix.empty()) return;
    for (const auto& p : g_urlAllowList)
        if (p == prefix) return;
    g_urlAllowList.push_back(std::move(prefix));
}

void Application::ClearUrlAllowList() {
    g_urlAllowList.clear();
}

bool Application::IsOnAllowList(std::string_view url) {
    if (g_urlAllowList.empty()) return true;
    for (const auto& p : g_urlAllowList)
        if (url.substr(0, p.size()) == p) return true;
    return false;
}

void Application::SetTargetFrameRate(int fps) {
    if (fps > 0) g_targetFrameRate = fps;
}

int Application::targetFrameRate() {
    return g_targetFrameRate;
}

bool Application::OpenURL(std::string_view url) {
    std::string link(url);
    if (!IsAllowedUrl(url)) {
        Log::Error("[Application] refused to open '" + link +
                   "': only https://, http:// and market:// links");
        return false;
    }
    if (!IsOnAllowList(url)) {
        Log::Error("[Application] refused to open '" + link + "': not on the game's list of links");
        return false;
    }
    // Comes after both checks, so a replacement opener sees only links that passed them.
    if (g_urlOpener) return g_urlOpener(link);
    if (IsHeadless()) {
        Log::Info("[Application] headless: would open " + link);
        return true;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Error("[Application] could not open '" + link + "': " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
    g_urlOpener = std::move(opener);
}

bool Application::ShowMessageBox(std::string_view title, std::string_view text) {
    std::string t(title), body(text);
    if (!IsHeadless() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), body.c_str(), nullptr) == 0) {
        return true;
    }
    Log::Warning("[Application] " + t + ": " + body);
    return false;
}

std::string Application::PrefPath() {
    if (!g_dataDir.empty()) return g_dataDir;
    if (g_sdlPrefPath.empty()) {
        if (char* path = SDL_GetPrefPath(PREF_ORGANISATION, PREF_APP)) {
            g_sdlPrefPath = StripTrailingSlash(path);
            SDL_free(path);
        } else {
            Log::Error(std::string("[Application] no pref path (") + SDL_GetError() +
                       "); using the current folder");
            // The fallback is not cached, so the next call asks SDL again.
            return ".";
        }
    }
    return g_sdlPrefPath;
}

void Application::SetDataDir(std::string dir) {
    g_dataDir = StripTrailingSlash(std::move(dir));
}

} // namespace engine
