#include "game/data/GameSaveData.h"

#include <algorithm>

#include "game/data/ConfigDataManager.h"

namespace vaeloria {

namespace {
bool FreeFromTheStart(const ConfigWarriorRecord& r) {
    return r.unlock_price == 0 && r.price_type != PriceType::COMMING_SOON;
}
} // namespace

void GameSaveData::InitData() {
    totalLoginDay = 0;
    money = 0;
    rewardVideoView = 0;
    challengesID = 0;
    codeVersion = 2;
    bossData = BossData(0, 0);
    if (auto table = ConfigDataManager::configWarrior)
        for (const auto& r : table->records)
            if (FreeFromTheStart(r)) unlockCharacter.push_back(r.id);
}

void GameSaveData::UpdateVersion() {
    if (auto table = ConfigDataManager::configWarrior)
        for (const auto& r : table->records)
            if (FreeFromTheStart(r) &&
                std::find(unlockCharacter.begin(), unlockCharacter.end(), r.id) == unlockCharacter.end())
                unlockCharacter.push_back(r.id);
}

} // namespace vaeloria
