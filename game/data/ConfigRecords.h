#pragma once
// Rows of the configuration tables. Plain data, read-only after boot; every caller shares the same row.
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/FighterEnums.h"

namespace vaeloria {

enum class PriceType : int { KRONIE = 0, DIAMOND = 1, ADS = 2, COMMING_SOON = 3 };

// Declared for text localisation; every text of the game is English.
enum class KDLocale : int { EN = 0, VI = 1, CN = 2 };
class IKDLocalizationSource {
public:
    virtual ~IKDLocalizationSource() = default;
    virtual std::string GetString(const std::string& id, KDLocale locale) = 0;
};

// One fighter form (a transformed form is a row of its own).
struct ConfigWarriorRecord {
    std::string CharName;
    int id = 0;
    std::string name;
    std::string avatar;
    std::string config_asset;
    int transformId = 0;
    int ai_level = 1;
    int unlock_price = 0; // 0 with a price type other than COMMING_SOON: owned from the start
    PriceType price_type = PriceType::KRONIE;
    bool Trial = false;
    bool ignoreOnIOS = false;
};

// Fighter stats of one level.
struct ConfigWarriorPowerRecord {
    int id = 0;
    int max_hp = 0;
    int def = 0;
    float max_ki = 0;
    float speed_x = 0, speed_y = 0;
    float damage = 0;
    float kiHitRecover = 0;
    float KiRecoverSpeed = 0;
    float AtkDelay = 0;
    float KiForce = 0;
};

// One AI personality; row level - 1 for levels 1-15. Rates are percentages 0-100.
struct ConfigAIRecord {
    int id = 0;
    int diffcult = 0;
    float melee_range = 0;
    float defend_move_range = 0;
    float strong_atk_range = 0;
    int defend_rate = 0, counter_atk_rate = 0, counter_strong_atk_rate = 0, counter_counter_rate = 0,
        break_block_rate = 0, block_counter_rate = 0, melee_rate = 0, atk_combo_rate = 0, atk_strong_rate = 0,
        counter_tate = 0, stop_atk_rate = 0, dash_atk_combo_rate = 0, dash_atk_strong_rate = 0,
        dash_atk_counter_rate = 0, normal_skill_rate = 0, normal_skill_stop_rate = 0, ultimate_skill_rate = 0,
        special_skill_rate = 0, end_combo_with_ultimate_rate = 0, end_combo_with_special_rate = 0,
        counter_ultimate_skill_rate = 0, counter_special_skill_rate = 0, charge_rate = 0, transorm_rate = 0,
        powerup_rate = 0;
    float action_delay = 0;
};

struct ConfigBattleMapRecord {
    int id = 0;
    std::string name;
    std::string image;
    std::string prefab; // stage template "Map/" + prefab
};

struct ConfigChallengesRecord {
    int id = 0;
    std::string name;
    int player_id = 0;
    int enemy_id = 0;
    int map_id = 0;
    int difficult = 1;
    int reward = 0;
};

struct ConfigBossRecord {
    int id = 0;
    int reward = 0;
    int boss_id = 0;
    int map_id = 0;   // not read: the player chooses the stage
    int power_id = 0; // not read
    int hp = 0;
    int difficult = 1;
};

struct ConfigGameModeRecord {
    int id = 0; // the GameMode value
    std::string name;
    int reward = 0;          // shown as "x{0}"; negative shows "x???"
    std::string trainer_img; // not read
    std::string rule;
};

// A row of the push table, keyed by pushType.
struct PushData {
    std::string name;
    PushType pushType = PushType::NONE;
    float speed = 0;
    float friction = 0;
    float pushTime = 0;
};

// JSON forms: every field is required, so a row with a missing or misspelt field is refused at load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigWarriorRecord, CharName, id, name, avatar, config_asset, transformId,
                                   ai_level, unlock_price, price_type, Trial, ignoreOnIOS)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigWarriorPowerRecord, id, max_hp, def, max_ki, speed_x, speed_y,
                                   damage, kiHitRecover, KiRecoverSpeed, AtkDelay, KiForce)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigAIRecord, id, diffcult, melee_range, defend_move_range,
                                   strong_atk_range, defend_rate, counter_atk_rate, counter_strong_atk_rate,
                                   counter_counter_rate, break_block_rate, block_counter_rate, melee_rate,
                                   atk_combo_rate, atk_strong_rate, counter_tate, stop_atk_rate,
                                   dash_atk_combo_rate, dash_atk_strong_rate, dash_atk_counter_rate,
                                   normal_skill_rate, normal_skill_stop_rate, ultimate_skill_rate,
                                   special_skill_rate, end_combo_with_ultimate_rate,
                                   end_combo_with_special_rate, counter_ultimate_skill_rate,
                                   counter_special_skill_rate, charge_rate, transorm_rate, powerup_rate,
                                   action_delay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigBattleMapRecord, id, name, image, prefab)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigChallengesRecord, id, name, player_id, enemy_id, map_id, difficult,
                                   reward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigBossRecord, id, reward, boss_id, map_id, power_id, hp, difficult)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConfigGameModeRecord, id, name, reward, trainer_img, rule)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PushData, name, pushType, speed, friction, pushTime)

} // namespace vaeloria
