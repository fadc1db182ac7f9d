/*
 * Registers the skill classes with the component registry and gives names to their layer and to
 * the kinds of skill. It keeps no state of its own and works wholly on the engine's registries.
 */
#include "game/skills/SkillComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/BeamPushButton.h"
#include "game/skills/DarkBall.h"
#include "game/skills/DragonPunch.h"
#include "game/skills/EnergyBall.h"
#include "game/skills/EnergyShot.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiBlastBig.h"
#include "game/skills/KiBlastSpecial.h"
#include "game/skills/KiGhostSpecial.h"
#include "game/skills/KiPush.h"
#include "game/skills/Orbiloop.h"
#include "game/skills/SelfDestruction.h"
#include "game/skills/Spindara.h"

namespace vaeloria {

void RegisterSkillComponents() {
    using engine::ComponentRegistry;
    // A name already given to the layer is left as it is; the default is set when the layer has
    // none.
    if (engine::LayerMask::LayerToName(SKILL_LAYER).empty())
        engine::LayerMask::SetLayerName(SKILL_LAYER, "KiMove");
    // These are the text forms of the values held in skillType, which the skills declare as a
    // template field. Changing a string breaks templates that use it.
    engine::EnumNames<KI_MOVE_TYPE>::Set({{"KI_BLAST", KI_MOVE_TYPE::KI_BLAST},
                                          {"KI_BEAM", KI_MOVE_TYPE::KI_BEAM},
                                          {"KI_BALL", KI_MOVE_TYPE::KI_BALL}});
    // A new skill component needs its own line here before templates can name it.
    ComponentRegistry::Register<KiBlast>();
    ComponentRegistry::Register<KiBlastBig>();
    ComponentRegistry::Register<KiBlastSpecial>();
    ComponentRegistry::Register<KiPush>();
    ComponentRegistry::Register<KiBeam>();
    ComponentRegistry::Register<EnergyBall>();
    ComponentRegistry::Register<DarkBall>();
    ComponentRegistry::Register<Orbiloop>();
    ComponentRegistry::Register<SelfDestruction>();
    ComponentRegistry::Register<DragonPunch>();
    ComponentRegistry::Register<EnergyShot>();
    ComponentRegistry::Register<Spindara>();
    ComponentRegistry::Register<KiGhostSpecial>();
    ComponentRegistry::Register<BeamPushButton>();
}

} // namespace vaeloria
