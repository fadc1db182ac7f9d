#pragma once
// Registers the audio module's types that data can name (the audio source) with the registries. Each type
// declares its own fields beside it (DeclareFields); a new type adds one line to the function. Called once at
// boot by RegisterEngineComponents(); calling it again is harmless.
namespace engine {

void RegisterAudioComponents();

} // namespace engine
