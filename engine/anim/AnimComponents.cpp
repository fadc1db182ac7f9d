/*
 * Hands Animator to the component registry, the one type registered here.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>();
}

} // namespace engine
