// Start-up and scene changes of the real binary in a window (a virtual display under ./dev bench): wall time
// from process start to the first main-menu frame that takes input, without the boot's scripted pause and
// cover fades, and the longest single frame of the boot and of a battle-to-menu change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
struct Figures {
    double startupMs = -1, wallMs = -1, longestMs = -1;
};

// Runs the binary with a UI script and reads the [Startup] and [Frames] lines it prints.
Figures RunScripted(const std::string& script, const std::string& args) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "vaeloria-startup-bench";
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + VAELORIA_BINARY + " " + args + " --data-dir " +
                      (dir / "prefs").string() + " --input-script " + (dir / "script.txt").string() + " 2>&1";
    Figures f;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return f;
    char line[1024];
    while (fgets(line, sizeof line, p)) {
        double a, b, c;
        if (std::sscanf(line,
                        "[Startup] main menu interactive: %lf ms after start (%lf ms without the scripted "
                        "fades and pause), longest frame so far %lf ms",
                        &a, &b, &c) == 3)
            f.wallMs = a, f.startupMs = b;
        if (std::sscanf(line, "[Frames] longest frame of the run %lf ms", &a) == 1) f.longestMs = a;
    }
    pclose(p);
    return f;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

// Boot to the main menu, five runs; the median start-up and the worst frame.
static void BM_StartupToInteractiveMainMenu(benchmark::State& state) {
    std::vector<double> startup, wall;
    double longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            Figures f = RunScripted("expect MenuView\nwait 0.5\n", "--window 1280x720");
            startup.push_back(f.startupMs);
            wall.push_back(f.wallMs);
            longest = std::max(longest, f.longestMs);
        }
    }
    state.counters["startup_ms"] = Median(startup);
    state.counters["wall_ms"] = Median(wall);
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_StartupToInteractiveMainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Boot into a battle, pause, leave for the menu: the longest frame across boot, menu to battle and back.
static void BM_SceneChangesLongestFrame(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        Figures f = RunScripted("tap pauseBtn\nexpect PauseView\ntap EXIT\nexpect VersusView\nwait 0.5\n",
                                "--window 1280x720 --battle");
        longest = f.longestMs;
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_SceneChangesLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
