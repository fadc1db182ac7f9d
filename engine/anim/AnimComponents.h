#pragma once
// Registers the anim module's types that data can name (the animator) with the registries. Each type declares
// its own fields beside it (DeclareFields); a new type adds one line to the function. Called once at boot
// by RegisterEngineComponents(); calling it again is harmless.
namespace engine {

void RegisterAnimComponents();

} // namespace engine
