#pragma once
// The engine's share of the program's set-up: registers the types of every engine module that data can
// name (components and records), one call per module. The program calls it once at boot, before the first
// template loads; calling it again is harmless. A module with new registrable types adds one call here.
namespace engine {

void RegisterEngineComponents();

} // namespace engine
