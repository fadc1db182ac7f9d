#pragma once
namespace vaeloria {
// Interface sounds played by AudioManager. Every button plays one of these first.
enum class MenuSoundIndex : int {
    None = -1,
    BACK = 0,      // back buttons
    CLICK = 1,     // ordinary buttons
    CHOOSE = 2,    // selections, opening sub-screens
    JOIN_GAME = 3, // starting a fight
    READY = 4,     // the battle's ready banner
    FIGHT = 5,     // the battle's fight banner
    KO = 6,        // the knock-out banner
    WARNING = 7,   // refusals and failures
    CHEER = 8,     // successes
    X2 = 9,        // the doubled reward
    WIN = 10,      // reward screen after a win
    LOSE = 11,     // reward screen after a loss
};
} // namespace vaeloria
