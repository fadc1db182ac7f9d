#pragma once
// Clip identifiers of the fighter animation sets. Every fighter's set provides clips of exactly these names;
// fighters play clips by the identifiers, computed once from the names at start-up.
#include <array>
#include <string_view>

namespace vaeloria {

// The animation system's name-to-identifier function: 32-bit FNV-1a over the name's bytes.
// Kept here until the engine's animator takes over the same job; both must give equal values.
int AnimationHash(std::string_view name);

struct AnimationIndex {
    static const int WIN, INTRO, IDLE, PREPARE, BLOCK, COUNTER_ATK_0, COUNTER_ATK_1, COUNTER_PREPARE, CHARGE,
        CHARGE_REPEAT, TRANSFORM, TRANSFORM_PREPARE, MOVE_UP, MOVE_DOWN, MOVE_FORWARD, MOVE_BACK,
        BEGIN_SUPER_ATK, ATK_COMBO_0, ATK_COMBO_1, ATK_COMBO_2, ATK_COMBO_3, SUPER_ATK, KI_BLAST_0,
        KI_BLAST_1, KI_BEAM_CHARGE, KI_BEAM_ACTIVE, SPECIAL_SKILL_CHARGE, SPECIAL_SKILL, HIT_BACK, HIT_UP,
        HIT_HARD, DEAD, FALL, TELEPORT, TELEPORT_END, TELEPORT_ATK_UP, TELEPORT_ATK_DOWN,
        TELEPORT_ATK_FORWARD, TELEPORT_ATK_BACK, DASH, SPECIAL_COMBO_BEGIN, SPECIAL_COMBO_0, SPECIAL_COMBO_1;

    // Every clip name a fighter's animation set must provide, in the order of the constants above.
    static constexpr std::array<std::string_view, 43> CLIP_NAMES = {
        "Win",
        "Intro",
        "Idle",
        "Prepare",
        "Block",
        "Counter_Atk_0",
        "Counter_Atk_1",
        "Counter_Prepare",
        "Charge",
        "Charge_Repeat",
        "Transform",
        "Transform_Prepare",
        "Move_Up",
        "Move_Down",
        "Move_Forward",
        "Move_Back",
        "Atk_Super_Begin",
        "Atk_Combo_0",
        "Atk_Combo_1",
        "Atk_Combo_2",
        "Atk_Combo_3",
        "Atk_Super",
        "Ki_Blast_0",
        "Ki_Blast_1",
        "Ki_Beam_Charge",
        "Ki_Beam_Active",
        "Special_Skill_Charge",
        "Special_Skill",
        "Hit_Back",
        "Hit_Up",
        "Hit_Hard",
        "Dead",
        "Fall",
        "Teleport",
        "Teleport_End",
        "Teleport_Atk_Up",
        "Teleport_Atk_Down",
        "Teleport_Atk_Forward",
        "Teleport_Atk_Back",
        "Dash",
        "Special_Combo_Begin",
        "Special_Combo_0",
        "Special_Combo_1",
    };

    static bool IsClipName(std::string_view name);
};

} // namespace vaeloria
