#pragma once
// Makes the skill components nameable by templates (assets/Skills/*, assets/UI/beam_push_button) and names
// the layer skills sit on. Call once at boot, with the other Register*Components, before templates load.
namespace vaeloria {

constexpr int SKILL_LAYER = 13; // "KiMove": every skill's collider; skills see each other through it

void RegisterSkillComponents();

} // namespace vaeloria
