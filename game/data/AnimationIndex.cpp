/*
 * Computes the integer identifiers by which fighters play their clips, and answers whether a name
 * belongs to the fixed clip set. Each constant is hashed from its clip name during static
 * initialization, and the header's name list serves the lookup. The constants and that list are
 * kept in step by hand.
 */
#include "game/data/AnimationIndex.h"

#include "engine/anim/Animator.h"

#include <cstdint>

namespace vaeloria {

// Delegates to the animator, so the constants below equal the identifiers the animator itself
// computes for the same names.
int AnimationHash(std::string_view name) {
    return engine::Animator::StringToHash(name);
}

// These are filled in at start-up by a function call, so a static initializer in another source
// file may run first and still read 0. Use them from code that runs after start-up. A new clip
// needs a declaration in the header, a definition here and an entry in CLIP_NAMES, whose size must
// grow with it.
const int AnimationIndex::WIN = AnimationHash("Win");
const int AnimationIndex::INTRO = AnimationHash("Intro");
const int AnimationIndex::IDLE = AnimationHash("Idle");
const int AnimationIndex::PREPARE = AnimationHash("Prepare");
const int AnimationIndex::BLOCK = AnimationHash("Block");
const int AnimationIndex::COUNTER_ATK_0 = AnimationHash("Counter_Atk_0");
const int AnimationIndex::COUNTER_ATK_1 = AnimationHash("Counter_Atk_1");
const int AnimationIndex::COUNTER_PREPARE = AnimationHash("Counter_Prepare");
const int AnimationIndex::CHARGE = AnimationHash("Charge");
const int AnimationIndex::CHARGE_REPEAT = AnimationHash("Charge_Repeat");
const int AnimationIndex::TRANSFORM = AnimationHash("Transform");
const int AnimationIndex::TRANSFORM_PREPARE = AnimationHash("Transform_Prepare");
const int AnimationIndex::MOVE_UP = AnimationHash("Move_Up");
const int AnimationIndex::MOVE_DOWN = AnimationHash("Move_Down");
const int AnimationIndex::MOVE_FORWARD = AnimationHash("Move_Forward");
const int AnimationIndex::MOVE_BACK = AnimationHash("Move_Back");
// The clip name orders its words differently from the constant, so the text cannot be derived from
// the identifier; the same holds for SUPER_ATK, which is \"Atk_Super\".
const int AnimationIndex::BEGIN_SUPER_ATK = AnimationHash("Atk_Super_Begin");
const int AnimationIndex::ATK_COMBO_0 = AnimationHash("Atk_Combo_0");
const int AnimationIndex::ATK_COMBO_1 = AnimationHash("Atk_Combo_1");
const int AnimationIndex::ATK_COMBO_2 = AnimationHash("Atk_Combo_2");
const int AnimationIndex::ATK_COMBO_3 = AnimationHash("Atk_Combo_3");
const int AnimationIndex::SUPER_ATK = AnimationHash("Atk_Super");
const int AnimationIndex::KI_BLAST_0 = AnimationHash("Ki_Blast_0");
const int AnimationIndex::KI_BLAST_1 = AnimationHash("Ki_Blast_1");
const int AnimationIndex::KI_BEAM_CHARGE = AnimationHash("Ki_Beam_Charge");
const int AnimationIndex::KI_BEAM_ACTIVE = AnimationHash("Ki_Beam_Active");
const int AnimationIndex::SPECIAL_SKILL_CHARGE = AnimationHash("Special_Skill_Charge");
const int AnimationIndex::SPECIAL_SKILL = AnimationHash("Special_Skill");
const int AnimationIndex::HIT_BACK = AnimationHash("Hit_Back");
const int AnimationIndex::HIT_UP = AnimationHash("Hit_Up");
const int AnimationIndex::HIT_HARD = AnimationHash("Hit_Hard");
const int AnimationIndex::DEAD = AnimationHash("Dead");
const int AnimationIndex::FALL = AnimationHash("Fall");
const int AnimationIndex::TELEPORT = AnimationHash("Teleport");
const int AnimationIndex::TELEPORT_END = AnimationHash("Teleport_End");
const int AnimationIndex::TELEPORT_ATK_UP = AnimationHash("Teleport_Atk_Up");
const int AnimationIndex::TELEPORT_ATK_DOWN = AnimationHash("Teleport_Atk_Down");
const int AnimationIndex::TELEPORT_ATK_FORWARD = AnimationHash("Teleport_Atk_Forward");
const int AnimationIndex::TELEPORT_ATK_BACK = AnimationHash("Teleport_Atk_Back");
const int AnimationIndex::DASH = AnimationHash("Dash");
const int AnimationIndex::SPECIAL_COMBO_BEGIN = AnimationHash("Special_Combo_Begin");
const int AnimationIndex::SPECIAL_COMBO_0 = AnimationHash("Special_Combo_0");
const int AnimationIndex::SPECIAL_COMBO_1 = AnimationHash("Special_Combo_1");

// Compares against the 43 names one by one, exactly and with case: \"Idle\" is found, while
// \"idle\" and an empty name are not.
bool AnimationIndex::IsClipName(std::string_view name) {
    for (auto n : CLIP_NAMES)
        if (n == name) return true;
    return false;
}

} // namespace vaeloria
