#pragma once
// The outcome of a battle as one JSON line, for headless runs, the balance tool and tests:
//   {"result":"ko"|"timeout","winner":"player"|"npc"|null,"frames":N,"p1_hp":N,"p2_hp":N,
//    "p1_special":N,"p2_special":N,"p1_powerup":N,"p2_powerup":N,"p1_transform":N,"p2_transform":N,
//    "state_hash":"..."}
// (special: special skills and special-combo openers entered; powerup, transform: those states entered).
#include <cstdint>
#include <string>

namespace vaeloria {

struct BattleResult {
    bool found = false; // both fighters exist
    bool ko = false;
    std::string winner; // "player", "npc" or empty
    int64_t frames = 0;
    int p1_hp = 0, p2_hp = 0;
    int p1_special = 0, p2_special = 0, p1_powerup = 0, p2_powerup = 0, p1_transform = 0, p2_transform = 0;
    uint64_t stateHash = 0;

    // Reads the battle in progress (or ended) from the live fighters.
    static BattleResult Read();
    std::string ToJson() const;
};

// A hash of the fight's own state: the world position and scale of every active object outside the UI,
// and the seeded random source. Equal fights give equal hashes whatever the screen.
uint64_t HashWorldState();

} // namespace vaeloria
