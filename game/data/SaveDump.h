#pragma once
// The maintainer's view of a data folder (--save-dump): the decrypted save record and the plain preference
// values as one JSON object,
//   {"save": {...} | null, "save_status": "ok" | "missing" | "unreadable",
//    "protected": {"TOURNAMENT_DATA": ... , "<hash>": "unreadable"}, "prefs": {"CurDay": 120, ...}}
// read from the preference store the game would open.
#include <string>

namespace vaeloria {

std::string DumpSaveJson();

} // namespace vaeloria
