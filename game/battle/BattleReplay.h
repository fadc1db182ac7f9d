#pragma once
// The battle's side of replays: what a battle was chosen with, read from the game's managers when the battle
// scene starts, and the same choice put back into them to fight a recorded battle again.
#include "game/data/Replay.h"

namespace vaeloria {

// The running battle's choice as GameManager and the save hold it.
ReplayChoice CurrentReplayChoice();

// Puts `replay`'s choice into GameManager and the in-memory save (never written: a replay changes no
// progress), arms the deck to play it and enters the battle scene. False (already logged) when the battle
// cannot be entered.
bool EnterReplayBattle(const Replay& replay);

} // namespace vaeloria
