#include "game/skills/SkillComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/BeamPushButton.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"
#include "game/skills/KiBlastBig.h"
#include "game/skills/KiBlastSpecial.h"
#include "game/skills/KiPush.h"

namespace vaeloria {

void RegisterSkillComponents() {
    using engine::ComponentRegistry;
    if (engine::LayerMask::LayerToName(SKILL_LAYER).empty())
        engine::LayerMask::SetLayerName(SKILL_LAYER, "KiMove");
    engine::EnumNames<KI_MOVE_TYPE>::Set({{"KI_BLAST", KI_MOVE_TYPE::KI_BLAST},
                                          {"KI_BEAM", KI_MOVE_TYPE::KI_BEAM},
                                          {"KI_BALL", KI_MOVE_TYPE::KI_BALL}});
    ComponentRegistry::Register<KiBlast>();
    ComponentRegistry::Register<KiBlastBig>();
    ComponentRegistry::Register<KiBlastSpecial>();
    ComponentRegistry::Register<KiPush>();
    ComponentRegistry::Register<KiBeam>();
    ComponentRegistry::Register<BeamPushButton>();
}

} // namespace vaeloria
