#pragma once
// Checks a stage template ("Map/<prefab>") before a battle relies on it: the root is tagged "MAP" and has a
// MapInfo whose move limits can hold a fighter (left < right, bottom < top) and whose camera limits are a
// real rectangle, and both spawn points name objects of the template that stand inside the move limits.
// Reads the JSON only, so it needs no running engine (the asset validator calls it).
#include <string>
#include <string_view>

namespace vaeloria {

// True when the stage is usable; otherwise false with one line in `error` naming the file and the fault.
bool ValidateStageTemplate(std::string_view path, std::string& error);

} // namespace vaeloria
