/*
 * Plays battles back to back until the wall time is used up and watches whether the process grows
 * meanwhile. Rotation builds the list of match-ups once, and RunSoak walks it in a circle with a
 * fresh simulation and seed per battle. Between battles it may run a menu round, then reads memory
 * and open descriptors through the two /proc helpers. The first reading becomes the baseline for
 * the later ones, and what exceeds it is gathered in one text that decides both the report line
 * and the exit status.
 */
#include "game/sim/Soak.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/sim/BattleSimulation.h"

namespace vaeloria {

namespace {
// The second number in statm is the resident size in pages, so 25600 pages of 4096 bytes come out
// as 100 MB. Returns 0 when the file cannot be opened or parsed.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Counts the entries of /proc/self/fd, leaving out "." and "..". The listing itself holds one
// descriptor open, which is taken off at the end.
int OpenFiles() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n - 1; // the directory being read
}

// Returns an empty list when the tables fail to load or hold no usable fighter or stage; RunSoak
// turns that into exit status 2.
std::vector<BattleChoice> Rotation() {
    std::vector<BattleChoice> choices;
    if (!ConfigDataManager::LoadAllNow()) return choices;
    std::vector<int> fighters, stages;
    for (const auto& r : ConfigDataManager::configWarrior->records)
        if (r.price_type != PriceType::COMMING_SOON) fighters.push_back(r.id);
    for (const auto& r : ConfigDataManager::configBattleMap->records)
        stages.push_back(r.id);
    if (fighters.empty() || stages.empty()) return choices;
    // Every ordered pairing once, the stages turning underneath.
    size_t k = 0;
    // Mirror matches are included. Two fighters A, B and two stages 0, 1 give AA on 0, AB on 1, BA
    // on 0, BB on 1. The list is built once, so a pairing meets the same stage on every pass.
    for (int a : fighters)
        for (int b : fighters) {
            BattleChoice c;
            c.p1 = a;
            c.p2 = b;
            c.stage = stages[k++ % stages.size()];
            c.autopilot = true;
            choices.push_back(c);
        }
    return choices;
}
} // namespace

int RunSoak(const SoakOptions& o, std::FILE* out) {
    using Clock = std::chrono::steady_clock;
    const auto choices = Rotation();
    if (choices.empty()) {
        std::fprintf(stderr, "vaeloria: soak: the fighter and stage tables could not be loaded\n");
        return 2;
    }
    // The clock starts after the tables are loaded, so loading does not eat into the requested
    // minutes.
    const auto start = Clock::now();
    auto minutesSince = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60.0; };
    int battles = 0, minute = 0, menuRounds = 0;
    int peakPools = 0, peakObjects = 0, firstFiles = -1, files = 0;
    double firstRss = -1, rss = 0, peakRss = 0;
    std::string growth;
    while (minutesSince() < o.minutes) {
        const BattleChoice& choice = choices[size_t(battles) % choices.size()];
        {
            // The inner scope destroys the simulation and its engine before the readings below, so
            // a live battle is not counted as growth. The pools reference must not leave this
            // scope either.
            BattleSimulation sim(choice, o.seed + uint64_t(battles));
            auto& pools = sim.engine().Service<engine::PoolManager>();
            while (sim.Step()) {
                // Peaks are sampled on fight frames divisible by 60, once per second of game time,
                // so a shorter spike between two samples goes unseen.
                if (sim.fightFrames() % 60 == 0) {
                    peakPools = std::max(peakPools, pools.CountInstances());
                    peakObjects = std::max(peakObjects, int(engine::AllGameObjects().size()));
                }
            }
            if (sim.failed()) {
                std::fprintf(stderr, "vaeloria: soak: battle %d stopped on bad data (see the log above)\n",
                             battles + 1);
                // An engine status of 0 would read as success to the caller, so it is replaced by
                // 1.
                return sim.engine().exitStatus() ? sim.engine().exitStatus() : 1;
            }
        }
        ++battles;
        // The max keeps a setting of 0 from dividing by zero. With 4, rounds follow battles 4, 8,
        // 12 and so on.
        if (o.menuRound && battles % std::max(1, o.battlesPerMenuRound) == 0) {
            if (!o.menuRound(o.seed + uint64_t(battles))) {
                std::fprintf(stderr, "vaeloria: soak: menu round %d failed (see above)\n", menuRounds + 1);
                return 1;
            }
            ++menuRounds;
        }
        // Tested only between battles, with at most one report per battle. If a battle ends at 2.1
        // minutes with nothing reported yet, minute 1 is printed now and minute 2 after the next
        // battle. The second test lets a run shorter than a minute take a reading too.
        if (minutesSince() >= minute + 1 || minutesSince() >= o.minutes) {
            ++minute;
            rss = ResidentMb();
            files = OpenFiles();
            peakRss = std::max(peakRss, rss);
            // A negative firstRss means no reading has been taken yet, so this one becomes the
            // baseline.
            if (firstRss < 0) {
                firstRss = rss;
                firstFiles = files;
            } else {
                // The find keeps the first excess of its kind and ignores later ones. From a
                // baseline of 200 MB with 24 MB slack, 224 passes and 225 is recorded; open files
                // get no slack.
                if (rss > firstRss + o.rssSlackMb && growth.find("resident") == std::string::npos)
                    growth += " resident memory " + std::to_string(int(firstRss)) + " -> " +
                              std::to_string(int(rss)) + " MB;";
                if (files > firstFiles && growth.find("open files") == std::string::npos)
                    growth +=
                        " open files " + std::to_string(firstFiles) + " -> " + std::to_string(files) + ";";
            }
            std::fprintf(out,
                         "{\"minute\":%d,\"battles\":%d,\"menu_rounds\":%d,\"rss_mb\":%.1f,\"open_files\":%d,"
                         "\"peak_pool_instances\":%d,"
                         "\"peak_objects\":%d}\n",
                         minute, battles, menuRounds, rss, files, peakPools, peakObjects);
            std::fflush(out);
            // Pool and object peaks belong to one report interval, while peakRss runs on for the
            // final line.
            peakPools = peakObjects = 0;
        }
    }
    // Entries are built as " text;", so the last semicolon goes here and the leading space is cut
    // by substr(1) below.
    if (!growth.empty() && growth.back() == ';') growth.pop_back();
    std::fprintf(out,
                 "{\"soak\":{\"minutes\":%.1f,\"battles\":%d,\"menu_rounds\":%d,\"peak_rss_mb\":%.1f,\"first_"
                 "rss_mb\":%.1f,"
                 "\"open_files\":%d,\"flat\":%s,\"growth\":\"%s\"}}\n",
                 minutesSince(), battles, menuRounds, peakRss, firstRss, files,
                 growth.empty() ? "true" : "false", growth.empty() ? "" : growth.substr(1).c_str());
    return growth.empty() ? 0 : 1;
}

} // namespace vaeloria
