#pragma once
// The ways out of a battle that the in-game views (pause, reward) take. The battle fills these in when it
// sets up, so the views need not know the battle; each is empty outside a battle.
#include <functional>

namespace vaeloria {

struct BattleExits {
    static inline std::function<void(bool)> pauseGame; // freeze (true) or release (false) fighters and skills
    static inline std::function<void()> resumeHud;     // HUD and touch controls back
    static inline std::function<void()> changeScene;   // leave for the menu through the hand-over scene
    static inline std::function<void()> reloadScene;   // fight the same battle again
    static void Clear() {
        pauseGame = nullptr, resumeHud = nullptr, changeScene = nullptr, reloadScene = nullptr;
    }
};

} // namespace vaeloria
