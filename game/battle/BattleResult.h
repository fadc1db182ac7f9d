#pragma once
// The outcome of a battle as one JSON line, for headless runs, the balance tool and tests:
//   {"result":"ko"|"timeout","winner":"player"|"npc"|null,"frames":N,"p1_hp":N,"p2_hp":N,"state_hash":"..."}
#include <cstdint>
#include <string>

namespace vaeloria {

struct BattleResult {
    bool found = false; // both fighters exist
    bool ko = false;
    std::string winner; // "player", "npc" or empty
    int64_t frames = 0;
    int p1_hp = 0, p2_hp = 0;
    uint64_t stateHash = 0;

    // Reads the battle in progress (or ended) from the live fighters.
    static BattleResult Read();
    std::string ToJson() const;
};

// A hash of every object's world position, scale and active flag: equal runs give equal hashes.
uint64_t HashWorldState();

} // namespace vaeloria
