#pragma once
// --timings: how long a player waits, measured inside the process and printed at exit as one JSON line:
//   {"boot_ms","first_frame_ms","menu_interactive_ms","max_frame_ms","max_frame_at","peak_rss_mb",
//    "cover_ms"}
// boot_ms: until the boot scene has handed over to the next scene. first_frame_ms: until the first frame was
// shown. menu_interactive_ms: until the first frame of the menu with no loading cover on it (null when the
// run never reaches the menu). cover_ms: of that, the time a loading cover was fading or held over the screen
// (scripted, not load work). max_frame_ms / max_frame_at: the longest frame of the run (steps, drawing and
// presenting) and the step count it ended on. Headless, a frame is one step.
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace vaeloria {

class StartupTimings {
public:
    StartupTimings(); // the clock starts here: construct it first thing
    // The first frame is counted from here (just before the first scene loads), not from the start.
    void LoopStarts() { _lastFrame = Clock::now(); }
    // After each frame: `stepsRun` steps so far, `shown` whether it was drawn and presented.
    void FrameDone(engine::Engine& engine, int64_t stepsRun, bool shown);
    std::string ToJson() const;
    static double PeakRssMb();

private:
    using Clock = std::chrono::steady_clock;
    double Since(Clock::time_point t) const;
    Clock::time_point _start, _lastFrame;
    double _bootMs = -1, _firstFrameMs = -1, _menuMs = -1, _coverMs = 0, _maxFrameMs = 0;
    int64_t _maxFrameAt = 0;
};

} // namespace vaeloria
