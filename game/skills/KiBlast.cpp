/*
 * Steers a blast by rotating it and moving it along its right axis, with contacts found by RayMove
 * over each step. The curve aims at a point stored at launch, so a moving opponent is not
 * followed. The hit effect waits for OnDespawned, which reads _touched.
 */
#include "game/skills/KiBlast.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void KiBlast::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitData = OwnerHitData(HitDataIndexName::KI_BLAST);
    runTime = 0;
    BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    // Without an opponent the target lies 1000 units straight ahead.
    target_posi = op ? op->transform().position() : transform().position() + transform().right() * 1000.0f;
    origin_right = transform().right();
    arg_step = 0;
    arrived = false;
    angle = spawnData ? spawnData->arc_height : 0.0f;
    _touched = false;
}

void KiBlast::_Update() {
    if (endSkill) return;
    if (!arrived && angle != 0) {
        const engine::Vector3 p = transform().position();
        engine::Vector2 d{target_posi.x - p.x, target_posi.y - p.y};
        const float distance = d.Magnitude();
        if (distance >= ARRIVE_DISTANCE) {
            const engine::Vector2 dir = distance < 0.00001f ? engine::Vector2{} : d / distance;
            // The heading uses the angle before it eases: 30 gives 30, 29.5, 28.5, 27 and so on,
            // reaching 0 after 11 steps. From then on the block is skipped and the heading stays.
            transform().SetRotation(std::atan2(dir.y, dir.x) * engine::RAD2DEG - angle);
            arg_step += 0.5f;
            angle = engine::Mathf::MoveTowards(angle, 0.0f, arg_step);
        } else {
            arrived = true;
            // Near the target the bearing would swing wildly, so the blast returns to its launch
            // direction.
            transform().SetRight(origin_right);
        }
    }
    const engine::Vector3 step = transform().right() * (moveSpeed * engine::Time::deltaTime);
    if (!RayMove(step, hitData, _touched)) return;
    runTime += engine::Time::deltaTime;
    if (runTime > lifeTime) {
        endSkill = true;
        GetDestroy();
    }
}

void KiBlast::GetDestroy() {
    endSkill = true;
    Despawn();
}

void KiBlast::OnDespawned() {
    if (_touched && hitData) SpawnHitFx(hitData->hitFx, transform().position(), transform().rotation());
    _touched = false;
}

void KiBlast::DeclareFields(engine::FieldBuilder<KiBlast>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &KiBlast::moveSpeed)
        .Field("lifeTime", &KiBlast::lifeTime);
}

} // namespace vaeloria
