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

namespace {
// The special projectiles: balls and strikes.
void RegisterSpecialSkillComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EnergyBall>("EnergyBall")
        .Field("skillType", static_cast<KI_MOVE_TYPE EnergyBall::*>(&BaseSkill::skillType))
        .Field("startScale", &EnergyBall::startScale)
        .Field("endScale", &EnergyBall::endScale)
        .Field("scaleTime", &EnergyBall::scaleTime)
        .Field("explosionScale", &EnergyBall::explosionScale)
        .Field("explosionScaleTime", &EnergyBall::explosionScaleTime)
        .Field("moveSpeed", &EnergyBall::moveSpeed)
        .Field("lifeTime", &EnergyBall::lifeTime);
    ComponentRegistry::Register<DarkBall>("DarkBall")
        .Field("skillType", static_cast<KI_MOVE_TYPE DarkBall::*>(&BaseSkill::skillType))
        .Field("chargeActiveScale", &DarkBall::chargeActiveScale)
        .Field("chargeEndScale", &DarkBall::chargeEndScale)
        .Field("chargeScaleTime", &DarkBall::chargeScaleTime)
        .Field("ArrivedScale", &DarkBall::ArrivedScale)
        .Field("ArrivedScaleTime", &DarkBall::ArrivedScaleTime)
        .Field("hitTime", &DarkBall::hitTime)
        .Field("moveSpeed", &DarkBall::moveSpeed)
        .Field("lifeTime", &DarkBall::lifeTime);
    ComponentRegistry::Register<Orbiloop>("Orbiloop")
        .Field("skillType", static_cast<KI_MOVE_TYPE Orbiloop::*>(&BaseSkill::skillType))
        .Field("hitTime", &Orbiloop::hitTime)
        .Field("startAnim", &Orbiloop::startAnim)
        .Field("endAnim", &Orbiloop::endAnim)
        .Field("moveSpeed", &Orbiloop::moveSpeed)
        .Field("lifeTime", &Orbiloop::lifeTime);
    ComponentRegistry::Register<SelfDestruction>("SelfDestruction")
        .Field("skillType", static_cast<KI_MOVE_TYPE SelfDestruction::*>(&BaseSkill::skillType))
        .Field("hitIndex", &SelfDestruction::hitIndex)
        .Field("chargeActiveScale", &SelfDestruction::chargeActiveScale)
        .Field("normal_scale", &SelfDestruction::normal_scale)
        .Field("scale_time", &SelfDestruction::scale_time)
        .Field("life_time", &SelfDestruction::life_time)
        .Field("hitTime", &SelfDestruction::hitTime)
        .Field("hitStepTime", &SelfDestruction::hitStepTime);
    ComponentRegistry::Register<DragonPunch>("DragonPunch")
        .Field("skillType", static_cast<KI_MOVE_TYPE DragonPunch::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &DragonPunch::moveSpeed)
        .Field("lifeTime", &DragonPunch::lifeTime);
    ComponentRegistry::Register<EnergyShot>("EnergyShot")
        .Field("skillType", static_cast<KI_MOVE_TYPE EnergyShot::*>(&BaseSkill::skillType))
        .Field("moveSpeed", static_cast<float EnergyShot::*>(&DragonPunch::moveSpeed))
        .Field("lifeTime", static_cast<float EnergyShot::*>(&DragonPunch::lifeTime));
    ComponentRegistry::Register<Spindara>("Spindara")
        .Field("skillType", static_cast<KI_MOVE_TYPE Spindara::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &Spindara::moveSpeed)
        .Field("lifeTime", &Spindara::lifeTime)
        .Field("activeTime", &Spindara::activeTime)
        .Field("startScale", &Spindara::startScale)
        .Field("endScale", &Spindara::endScale)
        .Field("scaleTime", &Spindara::scaleTime);
    ComponentRegistry::Register<KiGhostSpecial>("KiGhostSpecial")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiGhostSpecial::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiGhostSpecial::moveSpeed)
        .Field("acc", &KiGhostSpecial::acc)
        .Field("lifeTime", &KiGhostSpecial::lifeTime);
}
} // namespace

void RegisterSkillComponents() {
    using engine::ComponentRegistry;
    if (engine::LayerMask::LayerToName(SKILL_LAYER).empty())
        engine::LayerMask::SetLayerName(SKILL_LAYER, "KiMove");
    engine::EnumNames<KI_MOVE_TYPE>::Set({{"KI_BLAST", KI_MOVE_TYPE::KI_BLAST},
                                          {"KI_BEAM", KI_MOVE_TYPE::KI_BEAM},
                                          {"KI_BALL", KI_MOVE_TYPE::KI_BALL}});
    ComponentRegistry::Register<KiBlast>("KiBlast")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiBlast::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiBlast::moveSpeed)
        .Field("lifeTime", &KiBlast::lifeTime);
    ComponentRegistry::Register<KiBlastBig>("KiBlastBig")
        .Field("skillType", static_cast<KI_MOVE_TYPE KiBlastBig::*>(&BaseSkill::skillType))
        .Field("moveSpeed", &KiBlastBig::moveSpeed)
        .Field("lifeTime", &KiBlastBig::lifeTime);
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
    ComponentRegistry::Register<KiBeam>("KiBeam")
        .Field("height", &KiBeam::height)
        .Field("moveSpeed", &KiBeam::moveSpeed)
        .Field("startPoint", &KiBeam::startPoint)
        .Field("midPoint", &KiBeam::midPoint)
        .Field("endPoint", &KiBeam::endPoint)
        .Field("BEAM_FIGHT_OBJ", &KiBeam::BEAM_FIGHT_OBJ)
        .Field("midRenderer", &KiBeam::midRenderer)
        .Field("boxCollider2D", &KiBeam::boxCollider2D);
    RegisterSpecialSkillComponents();
    ComponentRegistry::Register<BeamPushButton>("BeamPushButton")
        .Field("pulseScale", &BeamPushButton::pulseScale)
        .Field("pulseRate", &BeamPushButton::pulseRate);
}

} // namespace vaeloria
