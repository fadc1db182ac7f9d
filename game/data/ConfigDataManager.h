#pragma once
// Loads the eight configuration tables at boot, one per frame, into static fields that live for the run.
#include <memory>

#include "engine/routine/Routine.h"
#include "game/data/ConfigTables.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
public:
    static inline std::shared_ptr<ConfigBattleMap> configBattleMap;
    static inline std::shared_ptr<ConfigGameMode> configGameMode;
    static inline std::shared_ptr<ConfigWarrior> configWarrior;
    static inline std::shared_ptr<ConfigAI> configAI;
    static inline std::shared_ptr<ConfigWarriorPower> configWarriorPower;
    static inline std::shared_ptr<ConfigChallenges> configChallenges;
    static inline std::shared_ptr<ConfigBoss> configBoss;
    static inline std::shared_ptr<ConfigPush> configPush;

    // Battle maps, game modes, fighters, AI, fighter power, challenges, bosses, push: one table per frame.
    engine::Routine ProgressLoadConfig();

    // Loads one table asset ({"primaryKeyName": ..., "records": [...]}); null and one log line naming the file
    // and the problem when it is missing or malformed.
    template <class TTable> static std::shared_ptr<TTable> LoadTable(const std::string& path);
    // All eight at once, without waiting (tools and tests).
    static bool LoadAllNow();
};

} // namespace vaeloria
