#pragma once
// The one place the engine's components are registered with ComponentRegistry (and their records with
// RecordRegistry). Call it once at boot, before the first template loads; calling it again is harmless.
// Each module that has components adds one call here to its own `RegisterXxxComponents()` function.
namespace engine {

void RegisterEngineComponents();

} // namespace engine
