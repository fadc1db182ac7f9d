// How a battle series is shared among worker processes, with stand-in battles that wait for one another,
// fail, crash or stall, so that the order of events is forced rather than left to the scheduler. (The real
// battles through the real binary are in SimulationJobsTest.)
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/sim/SimulationRun.h"

using namespace vaeloria;
namespace fs = std::filesystem;

namespace {

// A folder the stand-in battles of one test leave marks in (they run in other processes).
struct Marks {
    fs::path dir;
    Marks() {
        static int n = 0;
        dir = fs::temp_directory_path() /
              ("vaeloria_series_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        fs::create_directories(dir);
    }
    ~Marks() { fs::remove_all(dir); }
    void Put(const std::string& name) const { std::ofstream(dir / name) << "x"; }
    bool Has(const std::string& name) const { return fs::exists(dir / name); }
    // Waits until `name` is there, or gives up after a while so that a fault fails the test, not hangs it.
    bool WaitFor(const std::string& name, int seconds = 30) const {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds); !Has(name);) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

// A finished stand-in battle: its line names the battle and the process that played it.
int Finish(int index, SimulatedBattle& out) {
    out.line = std::to_string(index) + " " + std::to_string(::getpid());
    out.fightFrames = 100 + index;
    out.result.ko = index % 2 == 0;
    out.result.winner = index % 2 == 0 ? "npc" : "";
    out.result.p1_hp = index;
    out.result.p2_hp = 2000 - index;
    return 0;
}

struct SeriesRun {
    int status = -1;
    int failedIndex = -1;
    std::vector<SimulatedBattle> handed;
    std::vector<int> indices() const {
        std::vector<int> v;
        for (const auto& b : handed)
            v.push_back(b.index);
        return v;
    }
};

SeriesRun Series(int count, int jobs, std::function<int(int, SimulatedBattle&)> play) {
    SimulationSeries s;
    s.count = count;
    s.jobs = jobs;
    s.playBattle = std::move(play);
    SeriesRun r;
    r.status = RunSimulationSeries(
        s, [&r](const SimulatedBattle& b) { r.handed.push_back(b); }, &r.failedIndex);
    return r;
}

std::string PidOf(const SimulatedBattle& b) {
    return b.line.substr(b.line.find(' ') + 1);
}

TEST(SimulationRunTest, AFreeWorkerTakesTheNextBattleWhileAnotherIsStillOnALongOne) {
    Marks marks;
    // Battle 0 lasts until every other battle is over: with the battles shared out in advance its worker
    // would owe battles 2 and 4 and the series could not finish before the wait gives up.
    const SeriesRun r = Series(6, 2, [&marks](int index, SimulatedBattle& out) {
        if (index == 0)
            for (int k = 1; k < 6; ++k)
                if (!marks.WaitFor(std::to_string(k), 10)) return 9;
        Finish(index, out);
        marks.Put(std::to_string(index));
        return 0;
    });
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.indices(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "handed over in seed order";
    for (int k = 2; k < 6; ++k)
        EXPECT_EQ(PidOf(r.handed[size_t(k)]), PidOf(r.handed[1])) << "battle " << k;
    EXPECT_NE(PidOf(r.handed[0]), PidOf(r.handed[1]));
    EXPECT_NE(PidOf(r.handed[0]), std::to_string(::getpid())) << "played in a worker";
    // What the summary reads comes back from the worker as the battle left it.
    for (int k : {0, 3}) {
        const SimulatedBattle& b = r.handed[size_t(k)];
        EXPECT_EQ(b.fightFrames, 100 + k);
        EXPECT_EQ(b.result.ko, k == 0);
        EXPECT_EQ(b.result.winner, k == 0 ? "npc" : "");
        EXPECT_EQ(b.result.p1_hp, k);
        EXPECT_EQ(b.result.p2_hp, 2000 - k);
    }
}

TEST(SimulationRunTest, ABattleThatFailsOrIsLostWithItsWorkerEndsTheSeriesThere) {
    enum class Fault { BAD_DATA, SILENT_EXIT, KILLED };
    struct Case {
        const char* name;
        int jobs;
        Fault fault;
        int expectedStatus;
    };
    const Case cases[] = {
        {"bad data, in this process", 1, Fault::BAD_DATA, 3},
        {"bad data, in a worker", 3, Fault::BAD_DATA, 3},
        {"a worker exits without a word", 3, Fault::SILENT_EXIT, 1},
        {"a worker is killed", 3, Fault::KILLED, 1},
    };
    for (const Case& c : cases) {
        Marks marks;
        engine::LogCapture log;
        // Battle 2 goes wrong first; battles 0 and 1 end only after it, later battles at once.
        const SeriesRun r = Series(8, c.jobs, [&](int index, SimulatedBattle& out) {
            if (index == 2) {
                marks.Put("2");
                if (c.fault == Fault::SILENT_EXIT) ::_exit(0);
                if (c.fault == Fault::KILLED) ::kill(::getpid(), SIGKILL);
                return 3;
            }
            if (index < 2 && c.jobs > 1 && !marks.WaitFor("2", 10)) return 9;
            return Finish(index, out);
        });
        EXPECT_EQ(r.status, c.expectedStatus) << c.name;
        EXPECT_EQ(r.failedIndex, 2) << c.name;
        EXPECT_EQ(r.indices(), (std::vector<int>{0, 1})) << c.name << ": the battles before it, none after";
        EXPECT_EQ(log.Contains("a worker stopped before battle 3"), c.fault != Fault::BAD_DATA) << c.name;
    }
}

TEST(SimulationRunTest, WorkersStillPlayingWhenTheSeriesStopsAreStoppedNotAwaited) {
    Marks marks;
    const SeriesRun r = Series(4, 2, [&marks](int index, SimulatedBattle& out) {
        if (index == 1) {
            marks.Put("1 started");
            std::this_thread::sleep_for(std::chrono::seconds(15));
            marks.Put("1 finished");
            return Finish(index, out);
        }
        if (index == 0) return marks.WaitFor("1 started") ? 3 : 9;
        return Finish(index, out);
    });
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.failedIndex, 0);
    EXPECT_TRUE(r.handed.empty());
    EXPECT_FALSE(marks.Has("1 finished")) << "the worker on battle 1 played on after the series had stopped";
}

} // namespace
