#pragma once
// Build indices of the game's four scenes.

namespace vaeloria {

struct SceneIndex {
    static constexpr int BootScene = 0;
    static constexpr int EmptyScene = 1; // the hand-over scene between menu and battle
    static constexpr int MainScene = 2;
    static constexpr int Battle = 3;
    static constexpr const char* BATTLE_SCENE_NAME = "Battle";
};

} // namespace vaeloria
