/*
 * Makes AudioSource known to the ComponentRegistry, so templates can build it.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
}

} // namespace engine
