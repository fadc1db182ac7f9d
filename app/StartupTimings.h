#pragma once
// --timings: how long a player waits, measured inside the process and printed at exit as one JSON line:
//   {"boot_ms","first_frame_ms","menu_interactive_ms","max_frame_ms","max_frame_at","peak_rss_mb",
//    "cover_ms","menu_work_ms","boot_max_frame_ms","change_max_frame_ms","change_max_frame_at"}
// Every time is counted from the moment the system started the process (so loading the program and its
// libraries is included), read from /proc to a clock tick (10 ms); where that cannot be read, from the
// first line of main.
// boot_ms: until the first frame on which the boot scene has handed over to the next scene (the boot's
// fixed pause and the menu cover's fade-in included). first_frame_ms: until the first frame was shown.
// menu_interactive_ms: until the first frame of the menu scene with a view walked in and no loading cover
// up, i.e. the first frame that takes a tap (null when the run never gets there).
// cover_ms: of that, the scripted part: the frames' time spent in steps of the boot's fixed pause or of a
// cover's fade, at most one step's length per such step (a step that also loads counts as load work past
// its 1/60 s). menu_work_ms = menu_interactive_ms - cover_ms: the wait that loading, set-up and drawing
// cost. boot_max_frame_ms: the longest frame until the menu took input.
// change_max_frame_ms / _at: the longest frame of the scene changes after that (from a cover coming up to
// the first frame after it is gone: menu to battle, battle to menu), and the step count it ended on; null
// when no change happened. max_frame_ms / max_frame_at: the longest frame of the whole run.
// A frame is one pass of the main loop: the steps, drawing and presenting. Headless, a frame is one step.
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace vaeloria {

class StartupTimings {
public:
    StartupTimings(); // construct it first thing in main
    // The first frame is counted from here (just before the first scene loads).
    void LoopStarts() { _lastFrame = Clock::now(); }
    // After each step of the game.
    void StepDone(engine::Engine& engine);
    // After each frame: `stepsRun` steps so far, `shown` whether it was drawn and presented.
    void FrameDone(engine::Engine& engine, int64_t stepsRun, bool shown);
    std::string ToJson() const;
    // The one-line start-up summary for the log, returned once, on the frame the menu first takes input.
    std::string TakeStartupLine();
    double maxFrameMs() const { return _maxFrameMs; }
    static double PeakRssMb();
    // How long ago the system started this process, in ms (0 when /proc cannot tell).
    static double ProcessAgeMs();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start, _lastFrame;
    double _bootMs = -1, _firstFrameMs = -1, _menuMs = -1, _coverMs = 0, _maxFrameMs = 0;
    double _bootMaxFrameMs = 0, _changeMaxFrameMs = -1, _gameMsAtMenu = 0;
    int64_t _maxFrameAt = 0, _changeMaxFrameAt = 0;
    double _scriptedCreditMs = 0; // game time of scripted steps not yet matched by a frame's time
    bool _wasCovered = false, _lineDue = false;
};

} // namespace vaeloria
