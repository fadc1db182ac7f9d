#include "game/ui/screens/MenuLinks.h"

#include <algorithm>

#include "engine/widgets/UIFormat.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"

namespace vaeloria {

int MenuBalance() {
    return DataManager::I()->saveData.money;
}

std::string MenuBalanceText() {
    return engine::UIFormat::Number(int64_t(MenuBalance()), "0,0");
}

bool IsFighterUnlocked(int fighterId) {
    const auto& owned = DataManager::I()->saveData.unlockCharacter;
    return std::find(owned.begin(), owned.end(), fighterId) != owned.end();
}

void GiveFighter(int fighterId) {
    if (IsFighterUnlocked(fighterId)) return;
    DataManager* data = DataManager::I();
    data->saveData.unlockCharacter.push_back(fighterId);
    data->SetDirty();
}

void PlayMenuSound(MenuSoundIndex sound) {
    AudioManager::I()->PlaySound(sound);
}

} // namespace vaeloria
