#pragma once
// The soak run: battles one after another for a given wall time, autopilot against the bot, cycling through
// every playable fighter pairing and stage, each battle in its own engine, with a round through the menus
// (the booted game driven by a UI script, supplied by the program) after every few battles. Once a minute it
// prints a JSON line with what the process holds (resident memory, open files, battles so far, the peak pool
// and object counts of that minute's battles) and after every battle it checks that nothing of the battle
// outlived its engine. At the end: one report line; the exit status is non-zero when anything grew.
#include <cstdint>
#include <cstdio>
#include <functional>

namespace vaeloria {

struct SoakOptions {
    double minutes = 1.0;
    uint64_t seed = 1;
    // Resident memory may rise by this much over the first minute's figure before it counts as growth
    // (allocator slack, caches that fill once).
    double rssSlackMb = 24.0;
    // One pass through the menus in an engine of its own; false when it failed (it said why on stderr).
    std::function<bool(uint64_t seed)> menuRound;
    int battlesPerMenuRound = 4;
};

// Returns 0 when everything stayed flat, 1 when something grew (the report line says what), or the
// exit status of a battle stopped by bad data.
int RunSoak(const SoakOptions& options, std::FILE* out);

} // namespace vaeloria
