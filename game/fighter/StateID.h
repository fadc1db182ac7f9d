#pragma once
// Identifiers of the fighter states; also the index into a fighter's state table.

namespace vaeloria {

enum class StateID : int {
    NULL_STATE = 0,
    INTRO = 1,
    IDLE_STATE = 2,
    MOVE_STATE = 3,
    BLOCK_STATE = 4,
    COUNTER_STATE = 5,
    COUNTER_ATK_0_STATE = 6,
    COUNTER_ATK_1_STATE = 7,
    CHARGE_KI_STATE = 8,
    POWER_UP_STATE = 9,
    TRANSFORM_STATE = 10,
    TELEPORT_STATE = 11,
    TELEPORT_ATK_STATE = 12,
    ATTACK_COMBO_0_STATE = 13,
    ATTACK_COMBO_1_STATE = 14,
    ATTACK_COMBO_2_STATE = 15,
    ATTACK_COMBO_3_STATE = 16,
    SUPER_ATK_BEGIN_STATE = 17,
    SUPER_ATK_STATE = 18,
    KI_BLAST_STATE = 19,
    KI_BEAM_STATE = 20,
    SPECIAL_SKILL_STATE = 21,
    SPECIAL_COMBO_BEGIN = 22,
    SPECIAL_COMBO_0 = 23,
    SPECIAL_COMBO_1 = 24,
    HIT_NORMAL_STATE = 25,
    HIT_HARD_STATE = 26,
    WIN_STATE = 27,
    DEAD_STATE = 28,
    DASH_STATE = 29,
    MAX = 30 // not a state: the table has MAX entries
};

constexpr int STATE_COUNT = int(StateID::MAX);

} // namespace vaeloria
