#pragma once
// Makes the battle's effect components nameable in templates: RotateFollow, AutoDestroyFX, AutoMoveFX, HSVFX,
// GhostEffect, CharacterOutline and FighterEffectSpam with their data fields. Call once at boot after
// engine::RegisterEngineComponents(), before the first template loads; calling again is harmless.
namespace vaeloria {

void RegisterEffectComponents();

} // namespace vaeloria
