#pragma once
// Registers the render module's types that data can name (the sprite and camera components and the material
// record) with the registries. Each type declares its own fields beside it (DeclareFields); a new type adds
// one line to the function. Called once at boot by RegisterEngineComponents(); calling it again is harmless.
namespace engine {

void RegisterRenderComponents();

} // namespace engine
