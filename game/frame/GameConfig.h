#pragma once
// Game-wide constants.

namespace vaeloria {

struct GameConfig {
    static constexpr int MAX_VIEW_ADS_REWARD = 5; // the live daily limit comes from remote configuration
    static constexpr int SHOW_ADS_MATCH = 1;
    static constexpr const char* EFFECT_POOL_NAME = "InGameEffect";
    static constexpr const char* MAP_PATH = "Map/{0}";
    static constexpr const char* NPC_PATH = "Characters/AI";
    static constexpr const char* PLAYER_PATH = "Characters/PLAYER";
    static constexpr const char* FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
    // Exit status of a run stopped by configuration that cannot be loaded.
    static constexpr int EXIT_BAD_DATA = 3;
};

class GameDefine {};

} // namespace vaeloria
