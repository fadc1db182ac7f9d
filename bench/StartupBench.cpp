// Start-up and scene changes of the real binary in a window (a virtual display under ./dev bench): wall time
// from process start to the first main-menu frame that takes input, without the boot's scripted pause and
// cover fades, and the longest single frame of the boot, of a battle-to-menu change and of the menu path
// into a fight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
struct Figures {
    double startupMs = -1, wallMs = -1, longestMs = -1;
    nlohmann::json timings; // the --timings line, when the run was asked for it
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
        if (line[0] == '{') {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("menu_work_ms")) f.timings = j;
        }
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

double Number(const nlohmann::json& j, const char* key) {
    return j.is_object() && j[key].is_number() ? j[key].get<double>() : -1;
}

// Boot to the main menu, five runs; the median start-up (without the scripted waits), its scripted part, and
// the worst frame.
static void BM_StartupToInteractiveMainMenu(benchmark::State& state) {
    std::vector<double> startup, wall, scripted;
    double longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            Figures f = RunScripted("expect MenuView\nwait 0.5\n", "--window 1280x720 --timings");
            startup.push_back(f.startupMs);
            wall.push_back(f.wallMs);
            scripted.push_back(Number(f.timings, "cover_ms"));
            longest = std::max(longest, Number(f.timings, "boot_max_frame_ms"));
        }
    }
    state.counters["startup_ms"] = Median(startup);
    state.counters["wall_ms"] = Median(wall);
    state.counters["scripted_ms"] = Median(scripted);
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

// The menu path into a fight (menu, mode, versus screen, fighters, play), three runs: the worst frame of the
// change from the versus screen to the battle's first frames.
static void BM_MenuToFightLongestFrame(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            Figures f =
                RunScripted("expect MenuView\ntap PLAY\nexpect SelectModeView\ntap GO!\nexpect VersusView\n"
                            "tap ORRIN STONE\ntap NEXT\ntap MIRA VALE\ntap PLAY\nwait 3\n",
                            "--window 1280x720 --demo --seed 3 --timings");
            longest = std::max(longest, Number(f.timings, "change_max_frame_ms"));
        }
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_MenuToFightLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
