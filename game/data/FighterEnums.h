/*
 * Names the whole numbers that fighter definitions carry for hits, pushes, skills and sounds.
 * JsonFieldReader::Enum turns a stored int into an enumeration by a plain cast, so the numbers are
 * the data format: renumbering an entry changes the meaning of files already written, while
 * renaming one does not.
 */
#pragma once
// Enumerations of the fighter definitions. Values are authored in data and compared as numbers.

namespace vaeloria {

enum class HitType : int { NORMAL = 0, HARD = 1, BROKEN = 2 };

enum class HitAnimation : int { NONE = 0, HIT_UP = 1, HIT_BACK = 2, HIT_HARD = 3 };

// The value is the damage multiplier.
enum class HitDamageType : int {
    NONE = 0,
    DAMAGE_BASE = 1,
    DAMAGE_X_2 = 2,
    DAMAGE_X_3 = 3,
    DAMAGE_X_4 = 4,
    // Values between the steps, such as 5, have no name, yet a cast from int can still hold them.
    DAMAGE_X_6 = 6,
    DAMAGE_X10 = 10,
    DAMAGE_X12 = 12,
    DAMAGE_X20 = 20
};

enum class HitDataIndexName : int {
    NONE = 0,
    ATK_COMBO_1 = 1,
    ATK_COMBO_2 = 2,
    ATK_COMBO_3 = 3,
    ATK_COMBO_4 = 4,
    KI_BLAST = 5,
    SUPER_ATK_0 = 6,
    SUPER_ATK_1 = 7,
    SUPER_ATK_BEGIN = 8,
    SUPER_ATK_END = 9,
    TELEPORT_ATK = 10,
    COUNTER = 11,
    COUNTER_ATK_0 = 12,
    KI_BEAM_DEST = 13,
    KI_BEAM_CONTACT = 14,
    KI_BEAM_END = 15,
    SPECIAL_SKILL_NORMAL = 16,
    SPECIAL_SKILL_END = 17,
    SPECIAL_COMBO_0 = 18,
    SPECIAL_COMBO_END = 19,
    // Takes the next free number instead of 13 beside COUNTER_ATK_0, so the other entries keep
    // theirs.
    COUNTER_ATK_1 = 20
};

// Each value keys one row of the push table.
enum class PushType : int {
    NONE = 0,
    NORMAL_ATTACK = 1,
    SUPER_BEGIN_ATTACK = 2,
    SUPER_ATTACK = 3,
    COUNTER_MOVE = 4,
    NORMAL_HIT = 5,
    HARD_HIT = 6,
    WEAK_HIT = 7,
    WEAK_ATTACK = 8,
    MEDIUM_HIT = 9,
    SLOW_MOVE = 10,
    // PUSH_TYPE_COUNT in DataRules.h is this value plus one, 11 + 1 = 12, so a new last entry must
    // raise it too.
    FAR_HIT = 11
};

enum class SpecialSkillType : int { None = 0, Normal = 1, Combo = 2 };

enum class SoundIndex : int {
    None = 0,
    TELEPORT = 1,
    KI_CHARGE_START = 2,
    KI_CHARGE_LOOP = 3,
    JUMP = 4,
    ATK_1 = 5,
    ATK_2 = 6,
    ATK_3 = 7,
    HIT_1 = 8,
    HIT_2 = 9,
    HIT_3 = 10,
    HIT_4 = 11,
    HIT_5 = 12,
    // 13 is not used
    KI_BEAM_CHARGE = 14,
    KI_BEAM_ACTIVE = 15,
    TRANSFORM = 16,
    COUNTER = 17,
    GROUND_SMASH = 18,
    SPECIAL_SKILL_ACTIVE = 19,
    BALL_EXPLOSION = 20,
    DRAGON_PUNCH = 21,
    DASH = 22,
    SPECIAL_SKILL_CHARGE = 23,
    TRANSFORM_PRE = 24,
    ACTION_PRE = 25,
    SPECIAL_SKILL_RELEASE = 26,
    KI_BLAST = 27,
    KI_BLAST_EXP = 28,
    SLASH = 29,
    COUNTER_ACTIVE = 30,
    KI_BEAM_COUNTER = 31,
    HIT_SLASH_1 = 32,
    HIT_SLASH_2 = 33,
    HIT_SLASH_3 = 34
};

} // namespace vaeloria
