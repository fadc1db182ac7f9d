#include "game/data/DataManager.h"

namespace vaeloria {

engine::Routine DataManager::DoInitalize() {
    LoadSaveGameData();
    co_await engine::WaitFrames(1);
}

void DataManager::LoadSaveGameData() {
    saveData = GameSaveData();
    saveData.InitData();
    SetDirty();
}

} // namespace vaeloria
