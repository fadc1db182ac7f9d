#pragma once
// Holds the save record in memory. Progression marks it dirty; it is written once at the end of that frame.
// The encrypted preference storage arrives with the save-data work; until then the record lives in memory.
#include "engine/core/Routine.h"
#include "game/data/GameSaveData.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class DataManager : public SingletonMono<DataManager> {
public:
    GameSaveData saveData;

    engine::Routine DoInitalize();
    void LoadSaveGameData();
    void SaveGameData() {}
    void SetDirty() { _dirty = true; }
    void LateUpdate() override {
        if (_dirty) {
            _dirty = false;
            SaveGameData();
        }
    }

private:
    bool _dirty = false;
};

} // namespace vaeloria
