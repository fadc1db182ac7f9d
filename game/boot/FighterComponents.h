#pragma once
// Registers the fighter's components with the template registry (and, through RegisterEffectComponents,
// the effect components the fighter templates carry), so "Characters/PLAYER", "Characters/AI" and stage
// templates can name them. Call once at boot after engine::RegisterEngineComponents() and
// RegisterGameLayers(), before the first template loads. Calling again is harmless.
namespace vaeloria {

void RegisterFighterComponents();

} // namespace vaeloria
