/*
 * Works out how long the process took to reach a menu that takes input, and which frames were the
 * longest. The constructor dates the start back by the process's age, StepDone banks game time for
 * steps spent in a scripted wait, and FrameDone spends that bank against the frame's real time and
 * fills each milestone once. A negative milestone means not reached yet. StepDone has to run
 * before the FrameDone of the same frame, or the wait is credited to a later one.
 */
#include "app/StartupTimings.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/boot/BootGameManager.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadingCovers.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

namespace {
// The covers on the persistent root (none before the boot scene is built, or in the sandbox).
template <class F> void ForEachCover(F&& f) {
    GlobalGUI* gui = GlobalGUI::Live();
    if (!gui) return;
    if (LoadBattle* c = gui->loadBattle.Get()) f(*c, c->canv.Get());
    if (LoadMainMenu* c = gui->loadMainMenu.Get()) f(*c, c->canv.Get());
}

// A cover with no fade is up while its object is active; one with a fade must also have alpha
// above zero, so an active but fully transparent cover does not hold back the menu milestone.
bool CoverUp() {
    bool up = false;
    ForEachCover([&up](engine::Component& cover, CoverFade* fade) {
        up = up || (cover.gameObject().activeInHierarchy() && (!fade || fade->alpha > 0.0f));
    });
    return up;
}

// A cover counts here only while its fade is moving. One that stands still at full alpha does not,
// so that time stays in the work share.
bool ScriptedWait() {
    bool scripted = false;
    ForEachCover([&scripted](engine::Component& cover, CoverFade* fade) {
        scripted = scripted || (fade && fade->fading() && cover.gameObject().activeInHierarchy());
    });
    if (scripted) return true;
    for (BootGameManager* boot : engine::FindObjectsOfType<BootGameManager>())
        if (boot->pausing) return true;
    return false;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

double StartupTimings::ProcessAgeMs() {
    // Field 22 of /proc/self/stat: the start in clock ticks since the system booted (the boot-time clock).
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')'); // the command name may hold spaces and parentheses
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    // The text after the last parenthesis begins at field 3, so counting from 3 makes the
    // twentieth token field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (startTicks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    // Both terms are milliseconds since the system booted. At 100 ticks a second, a start at tick
    // 5000 is 50000 ms, and a clock reading of 50.12 s gives an age of 120 ms.
    const double age =
        (double(now.tv_sec) + double(now.tv_nsec) * 1e-9) * 1000.0 - double(startTicks) * 1000.0 / hz;
    return age >= 0 && age < 60000 ? age : 0; // a clock that disagrees is no better than main's start
}

StartupTimings::StartupTimings()
    : _start(Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double, std::milli>(ProcessAgeMs()))),
      _lastFrame(Clock::now()) {}

double StartupTimings::PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void StartupTimings::StepDone(engine::Engine&) {
    // Credit is the step's game time, not its real time, so a step that also loads something
    // cannot pass the loading off as waiting. Nothing is banked once the menu is reached.
    if (_menuMs < 0 && ScriptedWait()) _scriptedCreditMs += double(engine::Time::deltaTime) * 1000.0;
}

void StartupTimings::FrameDone(engine::Engine& engine, int64_t stepsRun, bool shown) {
    const auto now = Clock::now();
    const double frameMs = Ms(now - _lastFrame);
    const double sinceStart = Ms(now - _start);
    _lastFrame = now;
    // The strict comparison keeps the earliest of equally long frames.
    if (frameMs > _maxFrameMs) {
        _maxFrameMs = frameMs;
        _maxFrameAt = stepsRun;
    }
    const int scene = engine.Scenes().GetActiveScene().buildIndex;
    if (_bootMs < 0 && scene != SceneIndex::BootScene) _bootMs = sinceStart;
    if (shown && _firstFrameMs < 0) _firstFrameMs = sinceStart;
    const bool covered = CoverUp();
    if (_menuMs < 0) {
        // A frame that ran scripted steps counts as waiting for at most their game time; the rest was work.
        // What a short frame leaves over (a frame ran two steps after one ran none) carries to the next.
        const double waited = std::min(frameMs, _scriptedCreditMs);
        // With 16.7 ms steps, a 10 ms frame after one scripted step counts 10 ms as waiting and
        // carries 6.7 over; a 50 ms frame counts 16.7 and leaves 33.3 as work.
        _coverMs += waited;
        // At most two steps' worth is carried, so a run of short frames cannot build up credit
        // that would later hide a slow loading frame.
        _scriptedCreditMs =
            std::min(_scriptedCreditMs - waited, 2.0 * double(engine::Time::deltaTime) * 1000.0);
        _bootMaxFrameMs = std::max(_bootMaxFrameMs, frameMs);
        const ViewManager* views = ViewManager::Live();
        if (shown && scene == SceneIndex::MainScene && !covered && views && views->shownView()) {
            // Setting this closes the branch for good, which freezes the cover time and the
            // longest boot frame at their values for this frame.
            _menuMs = sinceStart;
            _gameMsAtMenu = double(engine::Time::time) * 1000.0;
            _lineDue = true;
        }
    } else if ((covered || _wasCovered) && frameMs > _changeMaxFrameMs) {
        _changeMaxFrameMs = frameMs;
        _changeMaxFrameAt = stepsRun;
    }
    // The menu milestone needs an uncovered frame, so this is false when the scene-change branch
    // is first reached.
    _wasCovered = covered;
}

// Returns an empty string on each call except the first one after the menu milestone.
std::string StartupTimings::TakeStartupLine() {
    if (!_lineDue) return {};
    _lineDue = false;
    char b[256];
    std::snprintf(b, sizeof b,
                  "[Startup] main menu interactive: %.0f ms after start (%.0f ms without the scripted fades "
                  "and pause), longest frame so far %.1f ms, after %.0f ms of game time",
                  _menuMs, _menuMs - _coverMs, _bootMaxFrameMs, _gameMsAtMenu);
    return b;
}

std::string StartupTimings::ToJson() const {
    // Negative values become null, which is why menu_work_ms is passed as -1 until the menu is
    // reached.
    auto num = [](double v) {
        char b[32];
        if (v < 0) return std::string("null");
        std::snprintf(b, sizeof b, "%.1f", v);
        return std::string(b);
    };
    const bool menu = _menuMs >= 0;
    return "{\"boot_ms\":" + num(_bootMs) + ",\"first_frame_ms\":" + num(_firstFrameMs) +
           ",\"menu_interactive_ms\":" + num(_menuMs) + ",\"max_frame_ms\":" + num(_maxFrameMs) +
           ",\"max_frame_at\":" + std::to_string(_maxFrameAt) + ",\"peak_rss_mb\":" + num(PeakRssMb()) +
           ",\"cover_ms\":" + num(_coverMs) + ",\"menu_work_ms\":" + num(menu ? _menuMs - _coverMs : -1) +
           ",\"boot_max_frame_ms\":" + num(_bootMaxFrameMs) +
           ",\"change_max_frame_ms\":" + num(_changeMaxFrameMs) + ",\"change_max_frame_at\":" +
           (_changeMaxFrameMs < 0 ? "null" : std::to_string(_changeMaxFrameAt)) + "}";
}

} // namespace vaeloria
