/*
 * Enters the effect component types in the engine's registry, one call per type.
 */
#include "game/fx/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/AutoDestroyFX.h"
#include "game/fx/AutoMoveFX.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/GhostEffect.h"
#include "game/fx/HSVFX.h"
#include "game/fx/RotateFollow.h"

namespace vaeloria {

void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    // The type itself is the template argument, so a new effect needs its header included above as
    // well as a line here.
    ComponentRegistry::Register<RotateFollow>();
    ComponentRegistry::Register<AutoDestroyFX>();
    ComponentRegistry::Register<AutoMoveFX>();
    ComponentRegistry::Register<HSVFX>();
    ComponentRegistry::Register<GhostEffect>();
    ComponentRegistry::Register<CharacterOutline>();
}

} // namespace vaeloria
