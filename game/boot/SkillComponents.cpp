/*
 * Makes the skill projectiles, the push, the beam and the beam button available to templates. It
 * first names the skill layer and the move-type values, then registers each component with its
 * tunable fields. Several skills share the inherited skillType field, which is bound again for
 * each class.
 */
#include "game/boot/SkillComponents.h"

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
    // The name is set only while the layer has none, so a name given earlier is kept and a second
    // call changes nothing here.
    if (engine::LayerMask::LayerToName(SKILL_LAYER).empty())
        engine::LayerMask::SetLayerName(SKILL_LAYER, "KiMove");
    // These spellings are the text form of the enum; a new KI_MOVE_TYPE value needs its own entry
    // to have a name.
    engine::EnumNames<KI_MOVE_TYPE>::Set({{"KI_BLAST", KI_MOVE_TYPE::KI_BLAST},
                                          {"KI_BEAM", KI_MOVE_TYPE::KI_BEAM},
                                          {"KI_BALL", KI_MOVE_TYPE::KI_BALL}});
    // skillType is declared in BaseSkill, so its member pointer is cast to the concrete class
    // before it can join that class's own fields.
    ComponentRegistry::Register<KiBlast>("KiBlast")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiBlast::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiBlast::moveSpeed)
        .Field("lifeTime", &KiBlast::lifeTime);
    ComponentRegistry::Register<KiBlastBig>("KiBlastBig")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiBlastBig::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiBlastBig::moveSpeed)
        .Field("lifeTime", &KiBlastBig::lifeTime);
    // Besides the speed and lifetime that the other two blasts expose, this one binds a start
    // scale, an end scale and a scale time, along with the name of its hit data.
    ComponentRegistry::Register<KiBlastSpecial>("KiBlastSpecial")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiBlastSpecial::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiBlastSpecial::moveSpeed)
        .Field("lifeTime", &KiBlastSpecial::lifeTime)
        .Field("startScale", &KiBlastSpecial::startScale)
        .Field("endScale", &KiBlastSpecial::endScale)
        .Field("scaleTime", &KiBlastSpecial::scaleTime)
        .Field("hitDataName", &KiBlastSpecial::hitDataName);
    ComponentRegistry::Register<KiPush>("KiPush")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiPush::*>(&BaseSkill::skillType))
        .Field("maxHitNumber", &KiPush::maxHitNumber);
    // Most of these fields are the beam's parts, such as its points, middle renderer and collider,
    // so a template has to connect them as well as set the numbers.
    ComponentRegistry::Register<KiBeam>("KiBeam")
        .Field("height", &KiBeam::height)
        .Field("moveSpeed", &KiBeam::moveSpeed)
        .Field("startPoint", &KiBeam::startPoint)
        .Field("midPoint", &KiBeam::midPoint)
        .Field("endPoint", &KiBeam::endPoint)
        .Field("BEAM_FIGHT_OBJ", &KiBeam::BEAM_FIGHT_OBJ)
        .Field("midRenderer", &KiBeam::midRenderer)
        .Field("boxCollider2D", &KiBeam::boxCollider2D);
    ComponentRegistry::Register<BeamPushButton>("BeamPushButton")
        .Field("pulseScale", &BeamPushButton::pulseScale)
        .Field("pulseRate", &BeamPushButton::pulseRate);
}

} // namespace vaeloria
