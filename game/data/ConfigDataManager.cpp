/*
 * Loads the configuration tables into the manager's static fields and decides whether the game may
 * go on. LoadTable is one generic reader that takes a table from file to typed rows and returns it
 * only when its own checks pass, without touching the static fields. LOAD_ORDER binds each field
 * to its path and drives both the frame-by-frame load and the immediate one. Rules that span
 * tables run after the last load, because they need every table present, and their outcome becomes
 * loadFailed.
 */
#include "game/data/ConfigDataManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/data/DataRules.h"
#include "game/data/JsonFieldReader.h"

namespace vaeloria {

// Stops at the first problem and returns null, so a non-null table has passed the header, row and
// number checks. References to other tables are not checked here. The body lives in this source
// file, so a new table type needs an explicit instantiation below before other files can call it.
template <class TTable>
std::shared_ptr<TTable> ConfigDataManager::LoadTable(const std::string& path, std::string* error) {
    using Record = typename TTable::Record;
    const std::string file = path + ".json";
    // Sends a problem to one place only: the caller's string when given, otherwise the log.
    auto report = [&](const std::string& line) {
        if (error) {
            *error = line;
        } else {
            engine::Log::Error("[Config] " + line);
        }
    };
    if (!engine::AssetStore::Exists(file)) {
        report(file + ": missing");
        return nullptr;
    }
    auto json = engine::AssetStore::LoadJson(file);
    if (!json) {
        // Without an error string nothing more is reported here, as a second log line would only
        // repeat the first.
        if (error) *error = file + ": malformed JSON";
        return nullptr; // AssetStore has logged the file and the parse position
    }
    JsonFieldReader reader;
    auto table = std::make_shared<TTable>();
    reader.String(*json, "primaryKeyName", table->primaryKeyName);
    // The key name must match a key column of this record type; otherwise the rows could not be
    // looked up by it.
    if (reader.ok() && !KeyColumns<Record>::Find(table->primaryKeyName))
        reader.Fail("primaryKeyName", "no key column named '" + table->primaryKeyName + "'");
    // Each step runs only if the previous ones passed. This matters for the next line, where at()
    // would throw if the key were absent.
    if (reader.ok() && !json->contains("records")) reader.Fail("records", "missing");
    if (reader.ok() && !json->at("records").is_array()) reader.Fail("records", "expected an array");
    if (!reader.ok()) {
        report(file + ": " + reader.error());
        return nullptr;
    }
    // A default row written out gives every field's name and kind; each row must match it before it converts.
    const nlohmann::json shape = Record{};
    const auto& rows = json->at("records");
    table->records.reserve(rows.size());
    // The pushes build the path shown in messages, such as /records/3 for the fourth row. Each
    // good row pops its own index; the early returns need no pop because the reader is local and
    // ends with the function.
    reader.Push("records");
    for (size_t i = 0; i < rows.size(); ++i) {
        reader.Push(std::to_string(i));
        reader.MatchShape(rows[i], shape);
        if (!reader.ok()) {
            report(file + ": row " + std::to_string(i) + ": " + reader.error());
            return nullptr;
        }
        // A row of the right shape can still throw while converting, so the exception is turned
        // into a report naming the row and does not escape the loader.
        try {
            table->records.push_back(rows[i].template get<Record>());
        } catch (const nlohmann::json::exception& e) {
            report(file + ": row " + std::to_string(i) + ": " + e.what());
            return nullptr;
        }
        reader.Pop();
    }
    // Numbers in range (a positive max_hp, a pause shorter than a minute...): the same rules the validator
    // runs, so a table the game takes is a table the validator passes.
    std::string findings;
    // Runs over the whole document once all rows have converted, and only the first finding is
    // kept.
    CheckNumbers(*json, file, [&](const std::string& where, const std::string& what) {
        if (findings.empty()) findings = where + ": " + what;
    });
    if (!findings.empty()) {
        report(findings);
        return nullptr;
    }
    return table;
}

// Every table type, for callers outside this file.
template std::shared_ptr<ConfigBattleMap> ConfigDataManager::LoadTable<ConfigBattleMap>(const std::string&,
                                                                                        std::string*);
template std::shared_ptr<ConfigGameMode> ConfigDataManager::LoadTable<ConfigGameMode>(const std::string&,
                                                                                      std::string*);
template std::shared_ptr<ConfigWarrior> ConfigDataManager::LoadTable<ConfigWarrior>(const std::string&,
                                                                                    std::string*);
template std::shared_ptr<ConfigAI> ConfigDataManager::LoadTable<ConfigAI>(const std::string&, std::string*);
template std::shared_ptr<ConfigWarriorPower>
ConfigDataManager::LoadTable<ConfigWarriorPower>(const std::string&, std::string*);
template std::shared_ptr<ConfigChallenges> ConfigDataManager::LoadTable<ConfigChallenges>(const std::string&,
                                                                                          std::string*);
template std::shared_ptr<ConfigBoss> ConfigDataManager::LoadTable<ConfigBoss>(const std::string&,
                                                                              std::string*);
template std::shared_ptr<ConfigPush> ConfigDataManager::LoadTable<ConfigPush>(const std::string&,
                                                                              std::string*);

namespace {
// The tables in their loading order, each with its asset path and its static field.
using TableLoader = void (*)();
// Assigns the result even when it is null, so a failed reload clears the table loaded earlier and
// AllLoaded notices it. No error string is passed, so problems go to the log.
template <class TTable> void Load(std::shared_ptr<TTable>& field, const char* path) {
    field = ConfigDataManager::LoadTable<TTable>(path);
}
// A new table needs an entry here and also a place in AllLoaded and in the CheckTables call;
// without those its absence or its broken references would go unnoticed.
const TableLoader LOAD_ORDER[] = {
    [] { Load(ConfigDataManager::configBattleMap, "DataTable/ConfigBattleMap"); },
    [] { Load(ConfigDataManager::configGameMode, "DataTable/ConfigGameMode"); },
    [] { Load(ConfigDataManager::configWarrior, "DataTable/ConfigWarrior"); },
    [] { Load(ConfigDataManager::configAI, "DataTable/ConfigAI"); },
    [] { Load(ConfigDataManager::configWarriorPower, "DataTable/ConfigWarriorPower"); },
    [] { Load(ConfigDataManager::configChallenges, "DataTable/ConfigChallenges"); },
    [] { Load(ConfigDataManager::configBoss, "DataTable/ConfigBoss"); },
    [] { Load(ConfigDataManager::configPush, "DataTable/ConfigPush"); },
};

// The rules across tables (ids unique, every reference present); each broken one is logged.
bool TablesKeepTheirRules() {
    // Guards the raw pointers passed below. Nothing is logged here because LoadTable has already
    // reported the table that failed.
    if (!ConfigDataManager::AllLoaded()) return false;
    bool ok = true;
    CheckTables({ConfigDataManager::configBattleMap.get(), ConfigDataManager::configGameMode.get(),
                 ConfigDataManager::configWarrior.get(), ConfigDataManager::configAI.get(),
                 ConfigDataManager::configWarriorPower.get(), ConfigDataManager::configChallenges.get(),
                 ConfigDataManager::configBoss.get(), ConfigDataManager::configPush.get()},
                [&](const std::string& where, const std::string& what) {
                    // Unlike the checks in LoadTable, this does not stop at the first finding, so
                    // one run shows every broken rule across the tables.
                    engine::Log::Error("[Config] " + where + ": " + what);
                    ok = false;
                });
    return ok;
}
} // namespace

// A failed table does not end the loop; the rest still load, so one boot logs the problems of all
// of them. loadFailed is written only after the last wait, so read it once the routine has
// finished, not while it runs.
engine::Routine ConfigDataManager::ProgressLoadConfig() {
    for (TableLoader load : LOAD_ORDER) {
        load();
        co_await engine::WaitFrames(1); // one table per frame
    }
    loadFailed = !TablesKeepTheirRules();
}

// Looks at the pointers alone and says nothing about the rules across tables; for that, use
// loadFailed after a complete load.
bool ConfigDataManager::AllLoaded() {
    return configBattleMap && configGameMode && configWarrior && configAI && configWarriorPower &&
           configChallenges && configBoss && configPush;
}

// Uses the same list and the same final check as the routine, so both reach the same verdict on
// the same data. Returns true on success, the opposite sense of loadFailed.
bool ConfigDataManager::LoadAllNow() {
    for (TableLoader load : LOAD_ORDER)
        load();
    loadFailed = !TablesKeepTheirRules();
    return !loadFailed;
}

} // namespace vaeloria
