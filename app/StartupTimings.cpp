#include "app/StartupTimings.h"

#include <sys/resource.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/LoadingCovers.h"

namespace vaeloria {

StartupTimings::StartupTimings() : _start(Clock::now()), _lastFrame(_start) {}

double StartupTimings::Since(Clock::time_point t) const {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double StartupTimings::PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void StartupTimings::FrameDone(engine::Engine& engine, int64_t stepsRun, bool shown) {
    const auto now = Clock::now();
    const double frameMs = std::chrono::duration<double, std::milli>(now - _lastFrame).count();
    const double sinceStart = std::chrono::duration<double, std::milli>(now - _start).count();
    _lastFrame = now;
    if (frameMs > _maxFrameMs) {
        _maxFrameMs = frameMs;
        _maxFrameAt = stepsRun;
    }
    const int scene = engine.Scenes().GetActiveScene().buildIndex;
    if (_bootMs < 0 && scene != SceneIndex::BootScene) _bootMs = sinceStart;
    if (shown && _firstFrameMs < 0) _firstFrameMs = sinceStart;
    if (_menuMs >= 0) return;
    bool covered = false;
    for (CoverFade* c : engine::FindObjectsOfType<CoverFade>())
        covered = covered || (c->alpha > 0.0f && c->gameObject().activeInHierarchy());
    if (covered) _coverMs += frameMs;
    if (shown && scene == SceneIndex::MainScene && !covered) _menuMs = sinceStart;
}

std::string StartupTimings::ToJson() const {
    auto num = [](double v) {
        char b[32];
        if (v < 0) return std::string("null");
        std::snprintf(b, sizeof b, "%.1f", v);
        return std::string(b);
    };
    return "{\"boot_ms\":" + num(_bootMs) + ",\"first_frame_ms\":" + num(_firstFrameMs) +
           ",\"menu_interactive_ms\":" + num(_menuMs) + ",\"max_frame_ms\":" + num(_maxFrameMs) +
           ",\"max_frame_at\":" + std::to_string(_maxFrameAt) + ",\"peak_rss_mb\":" + num(PeakRssMb()) +
           ",\"cover_ms\":" + num(_coverMs) + "}";
}

} // namespace vaeloria
