#include "game/fighter/states/bout/NPCWinState.h"

#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/fighter/NpcControl.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

NPCWinState::NPCWinState(NpcControl* parent) : WinState(parent) {}

void NPCWinState::RecordResult() {
    GameManager* gm = GameManager::I();
    if (gm->gameMode == GameMode::BOSS) {
        // The boss's damage so far is its table health less what it has left; the next attempt starts there.
        DataManager* dm = DataManager::I();
        BossData& boss = dm->saveData.bossData;
        const auto& table = ConfigDataManager::configBoss;
        const ConfigBossRecord* row = table ? table->GetRecord(boss.bossID) : nullptr;
        if (row) {
            boss.bossDamaged = row->hp - _parent->HP();
            dm->SetDirty();
        } else {
            engine::Log::Error("[NPCWinState] no boss row " + std::to_string(boss.bossID) +
                               "; the boss's damage is not kept");
        }
    }
    gm->isWin = false;
}

} // namespace vaeloria
