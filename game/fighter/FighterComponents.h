#pragma once
// Registers the fighter's components (and the battle components the fighter templates carry) with the
// template registry, so "Characters/PLAYER", "Characters/AI" and stage templates can name them. Call once at
// boot after engine::RegisterEngineComponents() and RegisterGameLayers(), before the first template loads.
namespace vaeloria {

void RegisterFighterComponents();

} // namespace vaeloria
