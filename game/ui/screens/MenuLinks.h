#pragma once
// What the menu screens read from and do through the layers below, kept in one place so the screens touch
// the save as little as possible: the Kroni balance, fighter ownership, and the interface sounds.
#include <string>

#include "game/audio/MenuSoundIndex.h"

namespace vaeloria {

int MenuBalance();
// The balance formatted with the "0,0" pattern.
std::string MenuBalanceText();
bool IsFighterUnlocked(int fighterId);
// Adds a fighter to the owned list without taking currency; the save is written at the end of the frame.
void GiveFighter(int fighterId);
void PlayMenuSound(MenuSoundIndex sound);
// The sentence the player should read after the save had to be recovered, once; empty when there is none.
std::string TakeSaveNotice();

} // namespace vaeloria
