/*
 * Forwards menu requests to the data and audio singletons and keeps no state of its own, so a
 * balance or ownership answer is read afresh on each call.
 */
#include "game/ui/screens/MenuLinks.h"

#include "engine/widgets/UIFormat.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"

namespace vaeloria {

int MenuBalance() {
    return DataManager::I()->money();
}

std::string MenuBalanceText() {
    return engine::UIFormat::Number(int64_t(MenuBalance()), "0,0");
}

bool IsFighterUnlocked(int fighterId) {
    return DataManager::I()->IsUnlockCharacter(fighterId);
}

void GiveFighter(int fighterId) {
    // Checking ownership first makes a repeated gift a no-op.
    if (!IsFighterUnlocked(fighterId)) DataManager::I()->UnlockNewCharacter(0, fighterId); // price 0: a gift
}

std::string TakeSaveNotice() {
    return DataManager::I()->TakePendingNotice().value_or(std::string());
}

void PlayMenuSound(MenuSoundIndex sound) {
    AudioManager::I()->PlaySound(sound);
}

} // namespace vaeloria
