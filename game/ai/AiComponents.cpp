/*
 * Hands both brain classes to the engine's component registry; nothing is created or attached to a
 * fighter here.
 */
#include "game/ai/AiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AutoPilot.h"
#include "game/ai/BOTControl.h"

namespace vaeloria {

void RegisterAiComponents() {
    engine::ComponentRegistry::Register<BOTControl>();
    engine::ComponentRegistry::Register<AutoPilot>();
}

} // namespace vaeloria
