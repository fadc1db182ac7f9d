#include "game/sim/SimulationRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
    int status = 0; // non-zero: the battle stopped on bad data
};

Outcome RunOne(const SimulationSeries& s, int index) {
    BattleSimulation sim(s.choice, s.seed0 + uint64_t(index));
    sim.Run();
    Outcome o;
    o.battle.index = index;
    if (sim.failed()) {
        o.status = sim.engine().exitStatus() ? sim.engine().exitStatus() : 1;
        return o;
    }
    o.battle.result = sim.Result();
    o.battle.line = o.battle.result.ToJson();
    o.battle.fightFrames = sim.fightFrames();
    if (!s.record.empty()) {
        std::string error;
        const Replay* tape = ReplayDeck::last();
        if (!tape || !tape->Save(ReplaySeriesPath(s.record, s.seed0 + uint64_t(index)), error)) {
            engine::Log::Error("[Simulation] " + (tape ? error : std::string("the battle left no replay")));
            o.status = 2;
        }
    }
    return o;
}

// One line per battle from a worker to the parent: what the summary needs, then the result line as is.
std::string Encode(const Outcome& o) {
    const BattleResult& r = o.battle.result;
    char head[160];
    std::snprintf(head, sizeof head, "%d %d %" PRId64 " %d %s %d %d ", o.battle.index, o.status,
                  o.battle.fightFrames, int(r.ko), r.winner.empty() ? "-" : r.winner.c_str(), r.p1_hp,
                  r.p2_hp);
    return head + o.battle.line + "\n";
}

bool Decode(const std::string& line, Outcome& o) {
    BattleResult& r = o.battle.result;
    int ko = 0, used = 0;
    char winner[32] = {};
    if (std::sscanf(line.c_str(), "%d %d %" SCNd64 " %d %31s %d %d %n", &o.battle.index, &o.status,
                    &o.battle.fightFrames, &ko, winner, &r.p1_hp, &r.p2_hp, &used) != 7 ||
        used <= 0)
        return false;
    r.found = true;
    r.ko = ko != 0;
    r.winner = std::strcmp(winner, "-") == 0 ? "" : winner;
    o.battle.line = line.substr(size_t(used));
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

[[noreturn]] void WorkerMain(const SimulationSeries& s, int worker, int fd) {
    for (int i = worker; i < s.count; i += s.jobs) {
        Outcome o = RunOne(s, i);
        if (!WriteAll(fd, Encode(o)) || o.status != 0) break; // the parent stops at a failed battle
    }
    ::close(fd);
    std::fflush(nullptr);
    ::_exit(0); // no static destructors: they belong to the parent
}

int RunInProcess(const SimulationSeries& s, const std::function<void(const SimulatedBattle&)>& onBattle,
                 int* failedIndex) {
    for (int i = 0; i < s.count; ++i) {
        Outcome o = RunOne(s, i);
        if (o.status != 0) {
            if (failedIndex) *failedIndex = i;
            return o.status;
        }
        onBattle(o.battle);
    }
    return 0;
}
} // namespace

int RunSimulationSeries(const SimulationSeries& s,
                        const std::function<void(const SimulatedBattle&)>& onBattle, int* failedIndex) {
    const int jobs = std::min(s.jobs, s.count);
    if (jobs <= 1) return RunInProcess(s, onBattle, failedIndex);

    std::fflush(nullptr); // nothing buffered is written twice by the children
    SimulationSeries series = s;
    series.jobs = jobs;
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            engine::Log::Error(std::string("[Simulation] cannot open a pipe to a worker: ") +
                               std::strerror(errno));
            break;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (int o = 0; o < w; ++o)
                if (workers[size_t(o)].fd >= 0)
                    ::close(workers[size_t(o)].fd); // the siblings' pipes are not ours
            WorkerMain(series, w, fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            engine::Log::Error(std::string("[Simulation] cannot start a worker: ") + std::strerror(errno));
            break;
        }
        workers[size_t(w)] = {pid, fds[0], {}};
    }

    std::map<int, Outcome> done; // finished but waiting for an earlier battle
    int next = 0, status = 0, open = 0;
    for (auto& w : workers)
        open += w.fd >= 0;
    if (open < jobs) { // a worker could not start: its battles would be missing
        status = 1;
        if (failedIndex) *failedIndex = 0;
    }
    while (status == 0 && next < s.count && open > 0) {
        std::vector<pollfd> polls;
        for (auto& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            status = 1;
            break;
        }
        for (auto& w : workers) {
            if (w.fd < 0) continue;
            pollfd* p = nullptr;
            for (auto& q : polls)
                if (q.fd == w.fd) p = &q;
            if (!p || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buf, size_t(n));
            for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                Outcome o;
                if (Decode(w.pending.substr(0, nl), o)) done[o.battle.index] = o;
                w.pending.erase(0, nl + 1);
            }
        }
        for (auto it = done.find(next); it != done.end(); it = done.find(next)) {
            if (it->second.status != 0) {
                status = it->second.status;
                if (failedIndex) *failedIndex = next;
                break;
            }
            onBattle(it->second.battle);
            done.erase(it);
            ++next;
        }
    }
    // A worker that died without a word (a crash) leaves its battle missing: say which one.
    if (status == 0 && next < s.count) {
        status = 1;
        if (failedIndex) *failedIndex = next;
        engine::Log::Error("[Simulation] a worker stopped before battle " + std::to_string(next + 1));
    }
    for (auto& w : workers) {
        if (w.fd >= 0) ::close(w.fd);
        if (w.pid > 0) {
            if (status != 0) ::kill(w.pid, SIGTERM); // its later battles are not wanted
            int ws = 0;
            while (::waitpid(w.pid, &ws, 0) < 0 && errno == EINTR) {
            }
        }
    }
    return status;
}

} // namespace vaeloria
