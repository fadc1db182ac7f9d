#include "engine/setup/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
}

} // namespace engine
