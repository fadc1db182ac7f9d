/*
 * Registers the engine's types by calling the render, physics, animation, audio and widget modules
 * in turn, and keeps no state of its own.
 */
#include "engine/setup/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/widgets/WidgetComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterWidgetComponents();
}

} // namespace engine
