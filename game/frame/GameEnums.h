#pragma once
// Enumerations shared across the game. Values are stored in saves and tables and compared as numbers.

namespace vaeloria {

enum class GameMode : int { VERSUS = 0, TOURNAMENT = 1, CHALLENGES = 2, BOSS = 3, TRAINING = 4 };

enum class GAME_DIFFICULT : int { EASY = 0, NORMAL = 1, HARD = 2 };

enum class TEAM : int { BLUE = 0, RED = 1 }; // BLUE is the player's side

// Dash and teleport directions.
enum class Direction : int {
    NONE = -1,
    LEFT = 0,
    RIGHT = 1,
    UP = 2,
    DOWN = 3,
    LEFT_UP = 4,
    LEFT_DOWN = 5,
    RIGHT_UP = 6,
    RIGHT_DOWN = 7
};

// Which way the hand-over scene goes.
enum class GameLoadDirection : int { MENU_TO_INGAME = 0, INGAME_TO_MENU = 1, INGAME_TO_INGAME = 2 };

} // namespace vaeloria
