#pragma once
// Loads the eight configuration tables at boot, one per frame, into static fields that live for the run.
#include <memory>

#include "engine/core/Routine.h"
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

    // Set when the last load left any table empty. The boot stops the game then, and the app reads this
    // flag to leave with a failure status: the game must never run half-configured.
    static inline bool loadFailed = false;

    // Battle maps, game modes, fighters, AI, fighter power, challenges, bosses, push: one table per frame
    // (eight frames), then loadFailed is set from the result.
    engine::Routine ProgressLoadConfig();
    // True when all eight tables are loaded.
    static bool AllLoaded();

    // Loads one table asset ({"primaryKeyName": ..., "records": [...]}); every field of every row is required
    // with its kind (number, integer, text, true/false). Null and one log line naming the file, and for a bad
    // row its index and field ("DataTable/ConfigAI.json: row 3: /records/3/melee_range: expected a number"),
    // when the file is missing or malformed.
    // With `error` given the problem is written there instead of the log (the asset validator).
    template <class TTable>
    static std::shared_ptr<TTable> LoadTable(const std::string& path, std::string* error = nullptr);
    // All eight at once, without waiting (tools and tests).
    static bool LoadAllNow();
};

} // namespace vaeloria
