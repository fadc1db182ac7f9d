#include "game/data/ConfigDataManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/data/JsonFieldReader.h"

namespace vaeloria {

template <class TTable>
std::shared_ptr<TTable> ConfigDataManager::LoadTable(const std::string& path, std::string* error) {
    using Record = typename TTable::Record;
    const std::string file = path + ".json";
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
        if (error) *error = file + ": malformed JSON";
        return nullptr; // AssetStore has logged the file and the parse position
    }
    JsonFieldReader reader;
    auto table = std::make_shared<TTable>();
    reader.String(*json, "primaryKeyName", table->primaryKeyName);
    if (reader.ok() && !KeyColumns<Record>::Find(table->primaryKeyName))
        reader.Fail("primaryKeyName", "no key column named '" + table->primaryKeyName + "'");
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
    reader.Push("records");
    for (size_t i = 0; i < rows.size(); ++i) {
        reader.Push(std::to_string(i));
        reader.MatchShape(rows[i], shape);
        if (!reader.ok()) {
            report(file + ": row " + std::to_string(i) + ": " + reader.error());
            return nullptr;
        }
        try {
            table->records.push_back(rows[i].template get<Record>());
        } catch (const nlohmann::json::exception& e) {
            report(file + ": row " + std::to_string(i) + ": " + e.what());
            return nullptr;
        }
        reader.Pop();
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

engine::Routine ConfigDataManager::ProgressLoadConfig() {
    configBattleMap = LoadTable<ConfigBattleMap>("DataTable/ConfigBattleMap");
    co_await engine::WaitFrames(1);
    configGameMode = LoadTable<ConfigGameMode>("DataTable/ConfigGameMode");
    co_await engine::WaitFrames(1);
    configWarrior = LoadTable<ConfigWarrior>("DataTable/ConfigWarrior");
    co_await engine::WaitFrames(1);
    configAI = LoadTable<ConfigAI>("DataTable/ConfigAI");
    co_await engine::WaitFrames(1);
    configWarriorPower = LoadTable<ConfigWarriorPower>("DataTable/ConfigWarriorPower");
    co_await engine::WaitFrames(1);
    configChallenges = LoadTable<ConfigChallenges>("DataTable/ConfigChallenges");
    co_await engine::WaitFrames(1);
    configBoss = LoadTable<ConfigBoss>("DataTable/ConfigBoss");
    co_await engine::WaitFrames(1);
    configPush = LoadTable<ConfigPush>("DataTable/ConfigPush");
    co_await engine::WaitFrames(1);
    loadFailed = !AllLoaded();
}

bool ConfigDataManager::AllLoaded() {
    return configBattleMap && configGameMode && configWarrior && configAI && configWarriorPower &&
           configChallenges && configBoss && configPush;
}

bool ConfigDataManager::LoadAllNow() {
    configBattleMap = LoadTable<ConfigBattleMap>("DataTable/ConfigBattleMap");
    configGameMode = LoadTable<ConfigGameMode>("DataTable/ConfigGameMode");
    configWarrior = LoadTable<ConfigWarrior>("DataTable/ConfigWarrior");
    configAI = LoadTable<ConfigAI>("DataTable/ConfigAI");
    configWarriorPower = LoadTable<ConfigWarriorPower>("DataTable/ConfigWarriorPower");
    configChallenges = LoadTable<ConfigChallenges>("DataTable/ConfigChallenges");
    configBoss = LoadTable<ConfigBoss>("DataTable/ConfigBoss");
    configPush = LoadTable<ConfigPush>("DataTable/ConfigPush");
    loadFailed = !AllLoaded();
    return !loadFailed;
}

} // namespace vaeloria
