#pragma once
// The rules game data must keep for the game to run it, in tables so a new rule is one line:
//  - number rules: a JSON key in a kind of file, with the range its numbers must lie in;
//  - table rules: checks across the eight configuration tables (unique ids, references, enumerations);
//  - definition rules: checks on one fighter definition (hit entries, enumerations, combat rules).
// The loaders run them and refuse data that breaks one, and the asset validator runs the same rules over
// every file, so what the game accepts and what the validator passes never drift apart.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/CharacterInfo.h"
#include "game/data/ConfigTables.h"

namespace vaeloria {

// Receives one finding: where (file, record and JSON path) and what is wrong.
using FindingSink = std::function<void(const std::string& where, const std::string& what)>;

struct NumberRule {
    const char* filePrefix; // "CharacterInfo/", "DataTable/ConfigWarriorPower", ...
    const char* key;        // every number under this key, at any depth
    double min, max;
    bool minExclusive; // the number must be above `min`, not just at least `min`
};
const std::vector<NumberRule>& NumberRules();

// Every number of `doc` (the contents of `file`) against the number rules for that file.
void CheckNumbers(const nlohmann::json& doc, const std::string& file, const FindingSink& sink);

struct ConfigTableSet {
    const ConfigBattleMap* maps = nullptr;
    const ConfigGameMode* modes = nullptr;
    const ConfigWarrior* warriors = nullptr;
    const ConfigAI* ai = nullptr;
    const ConfigWarriorPower* power = nullptr;
    const ConfigChallenges* challenges = nullptr;
    const ConfigBoss* bosses = nullptr;
    const ConfigPush* push = nullptr;
};

struct TableRule {
    const char* name;
    void (*check)(const ConfigTableSet&, const FindingSink&);
};
const std::vector<TableRule>& TableRules();
// All table rules; every table must be present.
void CheckTables(const ConfigTableSet& tables, const FindingSink& sink);

struct DefinitionRule {
    const char* name;
    void (*check)(const CharacterInfo&, const std::string& file, const FindingSink&);
};
const std::vector<DefinitionRule>& DefinitionRules();
// All definition rules on a parsed definition; `file` is "CharacterInfo/<asset>.json".
void CheckDefinition(const CharacterInfo& info, const std::string& file, const FindingSink& sink);

// Every template path a definition names (effects and skill objects), each with the field naming it.
std::vector<std::pair<std::string, std::string>> DefinitionTemplates(const CharacterInfo& info);

constexpr int MAX_AI_LEVEL = 15;
constexpr int PUSH_TYPE_COUNT = 12; // NONE .. FAR_HIT
constexpr int GAME_MODE_COUNT = 5;  // VERSUS .. TRAINING

} // namespace vaeloria
