#include "game/fighter/states/bout/NPCWinState.h"

#include "game/data/DataManager.h"
#include "game/fighter/NpcControl.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

NPCWinState::NPCWinState(NpcControl* parent) : WinState(parent) {}

void NPCWinState::RecordResult() {
    GameManager* gm = GameManager::I();
    // The boss's damage so far carries over to the next attempt; the rule and its checks live with the save.
    if (gm->gameMode == GameMode::BOSS) DataManager::I()->UpdateBossDamged(_parent->HP());
    gm->isWin = false;
}

} // namespace vaeloria
