/*
 * Grows a projectile while it is held back, then flies it by ray steps once it is activated. The
 * scale tween starts in InitSkill and runs apart from _Update, which does nothing before
 * OnActiveSkill(true). _touched is handed to RayMove during flight and read in OnDespawned to
 * decide whether to leave a hit effect.
 */
#include "game/skills/KiBlastSpecial.h"

#include "engine/assets/FieldSet.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void KiBlastSpecial::AimAtOpponent() {
    BaseCharacter* owner = m_Owner.Get();
    BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    if (!op) return; // no opponent: keep the direction the state gave it
    const engine::Vector3 d = op->transform().position() - transform().position();
    const engine::Vector2 flat{d.x, d.y};
    // With the opponent almost exactly on top there is no usable direction, so the old one is
    // kept.
    if (flat.Magnitude() >= 0.00001f) transform().SetRight(engine::Vector3(flat.Normalized()));
}

void KiBlastSpecial::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitData = OwnerHitData(hitDataName);
    // A tween left from an earlier use would go on writing the scale and fight the new one.
    _grow.Kill();
    transform().localScale = {startScale, startScale, 1};
    _grow = engine::Tween::Scale(transform(), {endScale, endScale, 1}, scaleTime)
                .SetEase(engine::Ease::IN_OUT_QUINT);
    runTime = 0;
    currentSpd = moveSpeed;
    _touched = false;
    AimAtOpponent();
}

void KiBlastSpecial::OnActiveSkill(bool isActive) {
    AimAtOpponent();
    m_ActiveSkill = isActive;
}

void KiBlastSpecial::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    const engine::Vector3 step = transform().right() * (currentSpd * engine::Time::deltaTime);
    // When RayMove returns false the frame ends here, without counting flight time.
    if (!RayMove(step, hitData, _touched)) return;
    runTime += engine::Time::deltaTime;
    if (runTime > lifeTime) {
        endSkill = true;
        GetDestroy();
    }
}

void KiBlastSpecial::GetDestroy() {
    endSkill = true;
    Despawn();
}

void KiBlastSpecial::OnDespawned() {
    _grow.Kill();
    // The effect needs both a recorded touch and hit data; clearing the flag afterwards keeps it
    // from carrying over to the next shot.
    if (_touched && hitData) SpawnHitFx(hitData->hitFx, transform().position());
    _touched = false;
}

void KiBlastSpecial::DeclareFields(engine::FieldBuilder<KiBlastSpecial>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &KiBlastSpecial::moveSpeed)
        .Field("lifeTime", &KiBlastSpecial::lifeTime)
        .Field("startScale", &KiBlastSpecial::startScale)
        .Field("endScale", &KiBlastSpecial::endScale)
        .Field("scaleTime", &KiBlastSpecial::scaleTime)
        .Field("hitDataName", &KiBlastSpecial::hitDataName);
}

} // namespace vaeloria
