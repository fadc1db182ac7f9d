#include "game/sim/SimulationRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Replay.h"

namespace vaeloria {

namespace {
struct Outcome {
    SimulatedBattle battle;
    int status = 0;     // non-zero: the battle stopped on bad data
    int64_t busyUs = 0; // wall time the worker spent on it, for the load report
};

int PlayRealBattle(const SimulationSeries& s, int index, SimulatedBattle& out) {
    BattleSimulation sim(s.choice, s.seed0 + uint64_t(index));
    sim.Run();
    if (sim.failed()) return sim.engine().exitStatus() ? sim.engine().exitStatus() : 1;
    out.result = sim.Result();
    out.line = out.result.ToJson();
    out.fightFrames = sim.fightFrames();
    if (!s.record.empty()) {
        std::string error;
        const Replay* tape = ReplayDeck::last();
        if (!tape || !tape->Save(ReplaySeriesPath(s.record, s.seed0 + uint64_t(index)), error)) {
            engine::Log::Error("[Simulation] " + (tape ? error : std::string("the battle left no replay")));
            return 2;
        }
    }
    return 0;
}

Outcome Play(const SimulationSeries& s, int index) {
    const auto start = std::chrono::steady_clock::now();
    Outcome o;
    o.status = s.playBattle ? s.playBattle(index, o.battle) : PlayRealBattle(s, index, o.battle);
    o.battle.index = index;
    o.busyUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                   .count();
    return o;
}

// One line per battle from a worker to the parent: what the summary needs, then the result line as is.
std::string Encode(const Outcome& o) {
    const BattleResult& r = o.battle.result;
    char head[192];
    std::snprintf(head, sizeof head, "%d %d %" PRId64 " %" PRId64 " %d %s %d %d ", o.battle.index, o.status,
                  o.busyUs, o.battle.fightFrames, int(r.ko), r.winner.empty() ? "-" : r.winner.c_str(),
                  r.p1_hp, r.p2_hp);
    return head + o.battle.line + "\n";
}

bool Decode(const std::string& line, Outcome& o) {
    BattleResult& r = o.battle.result;
    int ko = 0, used = 0;
    char winner[32] = {};
    if (std::sscanf(line.c_str(), "%d %d %" SCNd64 " %" SCNd64 " %d %31s %d %d %n", &o.battle.index,
                    &o.status, &o.busyUs, &o.battle.fightFrames, &ko, winner, &r.p1_hp, &r.p2_hp,
                    &used) != 8 ||
        used <= 0)
        return false;
    r.found = true;
    r.ko = ko != 0;
    r.winner = std::strcmp(winner, "-") == 0 ? "" : winner;
    o.battle.line = line.substr(size_t(used));
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A worker plays the battles it is handed, one at a time, until its task pipe closes (nothing left, or the
// parent stopped the series or is gone).
[[noreturn]] void WorkerMain(const SimulationSeries& s, int tasks, int results) {
    for (int32_t index; ReadAll(tasks, &index, sizeof index);) {
        const Outcome o = Play(s, index);
        const std::string record = Encode(o);
        if (!WriteAll(results, record.data(), record.size()) || o.status != 0) break;
    }
    ::close(tasks);
    ::close(results);
    std::fflush(nullptr);
    ::_exit(0); // no static destructors: they belong to the parent
}

int RunInProcess(const SimulationSeries& s, const std::function<void(const SimulatedBattle&)>& onBattle,
                 int* failedIndex) {
    for (int i = 0; i < s.count; ++i) {
        Outcome o = Play(s, i);
        if (o.status != 0) {
            if (failedIndex) *failedIndex = i;
            return o.status;
        }
        onBattle(o.battle);
    }
    return 0;
}

struct Worker {
    pid_t pid = -1;
    int tasks = -1;   // parent → worker: the index of the next battle to play
    int results = -1; // worker → parent: one record per battle
    int holding = -1; // the battle it is playing, -1 when idle
    std::string pending;
    int battles = 0;
    int64_t busyUs = 0;
};

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Which share of the series each worker played and how long it was busy, and how much of the workers'
// time from the first start to the last line went on battles: an uneven share shows a slower core, idle
// time shows workers waiting (for a battle, or for the set-up).
void LogLoad(const std::vector<Worker>& workers, std::chrono::steady_clock::time_point start) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string battles, busy;
    double total = 0;
    for (const Worker& w : workers) {
        char buf[32];
        battles += (battles.empty() ? "" : " ") + std::to_string(w.battles);
        std::snprintf(buf, sizeof buf, "%s%.2f", busy.empty() ? "" : " ", double(w.busyUs) / 1e6);
        busy += buf;
        total += double(w.busyUs) / 1e6;
    }
    char tail[96];
    std::snprintf(tail, sizeof tail, " s; %.2f s from the first start to the last line, %.0f %% of it busy",
                  wall, wall > 0 ? 100 * total / (wall * double(workers.size())) : 0.0);
    engine::Log::Info("[Simulation] " + std::to_string(workers.size()) + " workers: battles " + battles +
                      "; busy " + busy + tail);
}
} // namespace

int RunSimulationSeries(const SimulationSeries& s,
                        const std::function<void(const SimulatedBattle&)>& onBattle, int* failedIndex) {
    const int jobs = std::min(s.jobs, s.count);
    if (jobs <= 1) return RunInProcess(s, onBattle, failedIndex);

    const auto start = std::chrono::steady_clock::now();
    std::fflush(nullptr); // nothing buffered is written twice by the children
    // A worker that died leaves its task pipe without a reader: writing to it must fail, not kill us.
    struct sigaction ignore = {}, oldPipe = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &oldPipe);

    std::vector<Worker> workers(static_cast<size_t>(jobs));
    int started = 0, why = 0;
    for (Worker& w : workers) {
        int task[2], result[2];
        if (::pipe(task) != 0) {
            why = errno;
            break;
        }
        if (::pipe(result) != 0) {
            why = errno;
            ::close(task[0]);
            ::close(task[1]);
            break;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::sigaction(SIGPIPE, &oldPipe, nullptr);
            // The siblings' pipe ends are not ours: holding one would keep a sibling from seeing its end.
            for (Worker& o : workers) {
                CloseFd(o.tasks);
                CloseFd(o.results);
            }
            ::close(task[1]);
            ::close(result[0]);
            WorkerMain(s, task[0], result[1]);
        }
        if (pid < 0) why = errno;
        ::close(task[0]);
        ::close(result[1]);
        if (pid < 0) {
            ::close(task[1]);
            ::close(result[0]);
            break;
        }
        w.pid = pid;
        w.tasks = task[1];
        w.results = result[0];
        ++started;
    }

    if (started < jobs) { // no battle belongs to a worker: fewer of them play the same series
        engine::Log::Warning(std::string("[Simulation] cannot start more than ") + std::to_string(started) +
                             " workers: " + std::strerror(why));
        workers.resize(size_t(started));
        if (started == 0) {
            ::sigaction(SIGPIPE, &oldPipe, nullptr);
            return RunInProcess(s, onBattle, failedIndex);
        }
    }

    int handed = 0;         // battles 0 .. handed-1 have been given out
    int firstBad = s.count; // the earliest battle that failed or was lost: nothing from it on is handed out
    std::map<int, Outcome> done; // finished but waiting for an earlier battle
    int next = 0;
    auto handOut = [&](Worker& w) {
        if (w.tasks < 0) return;
        const int32_t index = handed;
        if (index >= firstBad || !WriteAll(w.tasks, &index, sizeof index)) {
            CloseFd(w.tasks); // nothing left for it (or it is gone): it ends
            return;
        }
        w.holding = index;
        ++handed;
    };
    auto lose = [&](Worker& w) { // the worker is gone: what it held will never come
        CloseFd(w.tasks);
        CloseFd(w.results);
        if (w.holding >= 0) firstBad = std::min(firstBad, w.holding);
        w.holding = -1;
    };
    for (Worker& w : workers)
        handOut(w);

    int status = 0;
    while (next < firstBad) {
        std::vector<pollfd> polls;
        std::vector<Worker*> polled;
        for (Worker& w : workers)
            if (w.results >= 0) {
                polls.push_back({w.results, POLLIN, 0});
                polled.push_back(&w);
            }
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < polls.size(); ++k) {
            Worker& w = *polled[k];
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(w.results, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                lose(w);
                continue;
            }
            w.pending.append(buf, size_t(n));
            for (size_t nl; w.results >= 0 && (nl = w.pending.find('\n')) != std::string::npos;) {
                Outcome o;
                const bool ok = Decode(w.pending.substr(0, nl), o);
                w.pending.erase(0, nl + 1);
                if (!ok || o.battle.index != w.holding) { // not what it was asked for: stop trusting it
                    lose(w);
                    break;
                }
                w.holding = -1;
                ++w.battles;
                w.busyUs += o.busyUs;
                if (o.status != 0) firstBad = std::min(firstBad, o.battle.index);
                done[o.battle.index] = std::move(o);
                handOut(w);
            }
        }
        for (auto it = done.find(next); next < firstBad && it != done.end(); it = done.find(next)) {
            onBattle(it->second.battle);
            done.erase(it);
            ++next;
        }
    }
    if (next < s.count) {
        auto it = done.find(next);
        if (it != done.end() && it->second.status != 0) {
            status = it->second.status; // stopped on bad data: the log above says why
        } else {
            status = 1; // a worker died without a word (a crash) and its battle is missing: say which one
            engine::Log::Error("[Simulation] a worker stopped before battle " + std::to_string(next + 1));
        }
        if (failedIndex) *failedIndex = next;
    }
    for (Worker& w : workers) {
        CloseFd(w.tasks); // an idle worker ends on its own
        CloseFd(w.results);
        if (w.pid > 0 && status != 0) ::kill(w.pid, SIGTERM); // its battle is not wanted
    }
    for (Worker& w : workers) {
        int ws = 0;
        while (w.pid > 0 && ::waitpid(w.pid, &ws, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigaction(SIGPIPE, &oldPipe, nullptr);
    LogLoad(workers, start);
    return status;
}

} // namespace vaeloria
