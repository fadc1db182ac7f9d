#pragma once
// Registers the fighter's components with the template registry (and, through RegisterAudioComponents and
// RegisterEffectComponents, the audio handle, after-images and outline the fighter templates carry), so
// "Characters/PLAYER", "Characters/AI" and stage templates (MapInfo) can name them. The minds on the
// fighters are registered by ai/ (RegisterAiComponents). Call once at boot after
// engine::RegisterEngineComponents() and RegisterGameLayers(), before the first template loads. Calling again
// is harmless.
namespace vaeloria {
void RegisterFighterComponents();
}
