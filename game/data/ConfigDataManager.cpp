#include "game/data/ConfigDataManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace vaeloria {

template <class TTable> std::shared_ptr<TTable> ConfigDataManager::LoadTable(const std::string& path) {
    auto json = engine::AssetStore::LoadJson(path);
    if (!json) return nullptr; // AssetStore has logged the file and the reason
    auto table = std::make_shared<TTable>();
    try {
        table->primaryKeyName = json->value("primaryKeyName", std::string("id"));
        const auto& rows = json->at("records");
        table->records.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            try {
                table->records.push_back(rows[i].template get<typename TTable::Record>());
            } catch (const nlohmann::json::exception& e) {
                engine::Log::Error("[Config] " + path + ".json: /records/" + std::to_string(i) + ": " + e.what());
                return nullptr;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("[Config] " + path + ".json: expected an object with a \"records\" array: " + e.what());
        return nullptr;
    }
    return table;
}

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
    return configBattleMap && configGameMode && configWarrior && configAI && configWarriorPower &&
           configChallenges && configBoss && configPush;
}

} // namespace vaeloria
