#pragma once
// Makes the effect components nameable in templates: RotateFollow, AutoDestroyFX, AutoMoveFX, HSVFX,
// GhostEffect and CharacterOutline (each declares its fields beside itself). The fighter's effect spawner,
// FighterEffectSpam, is registered with the fighter (RegisterFighterComponents). Call once at boot after
// engine::RegisterEngineComponents(), before the first template loads; calling again is harmless.
namespace vaeloria {

void RegisterEffectComponents();

} // namespace vaeloria
