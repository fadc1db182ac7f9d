/*
 * Registers the fighter's sound component under its type with the engine's component registry.
 */
#include "game/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/audio/AudioHandle.h"

namespace vaeloria {

void RegisterAudioComponents() {
    engine::ComponentRegistry::Register<AudioHandle>();
}

} // namespace vaeloria
