/*
 * Holds a projectile still until release, then sends it along a fixed direction with growing
 * speed. Release goes through two states: _waking while the delayed Wake is pending, then
 * m_ActiveSkill, which lets _Update run. Each frame casts a ray over the coming step before
 * moving, and m_IsCollider remembers a touch for OnDespawned.
 */
#include "game/skills/KiGhostSpecial.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

KiGhostSpecial::KiGhostSpecial() {
    // Invoke and CancelInvoke find the method by this text, so the three strings must stay the
    // same.
    RegisterMessage("Wake", [this](const engine::MessageArg&) { Wake(); });
}

void KiGhostSpecial::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    Anim();
    m_HitData = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    m_IsCollider = false;
    runTime = 0;
    currentSpd = moveSpeed;
    _struck = false;
    _waking = false;
    moveDirection = FacingAim();
}

void KiGhostSpecial::OnActiveSkill(bool isActive) {
    if (!isActive) {
        // A Wake still pending would otherwise activate the ghost after it was switched off.
        CancelInvoke("Wake");
        _waking = false;
        m_ActiveSkill = false;
        return;
    }
    // A repeated release while waiting or flying must not restart the animation or queue a second
    // Wake.
    if (_waking || m_ActiveSkill) return;
    _waking = true;
    PlayState(ACTIVE_ANIM);
    Invoke("Wake", WAKE_DELAY);
}

void KiGhostSpecial::Wake() {
    _waking = false;
    // The opponent may have moved during the delay, so the direction from the spawn is replaced.
    moveDirection = FacingAim();
    m_ActiveSkill = true;
}

void KiGhostSpecial::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    const float dt = engine::Time::deltaTime;
    // Speed rises before the step is taken: from 500 with acc 10 and a frame of 0.02 s it becomes
    // 500.2, a step of 10.004 units.
    currentSpd += acc * dt;
    const engine::Vector3 step = moveDirection * (currentSpd * dt);
    const engine::Vector3 from = transform().position();
    const float length = step.Magnitude();
    if (length > 0) {
        engine::RaycastHit2D hits[MAX_CONTACTS];
        const int n = engine::Physics2D::RaycastNonAlloc({from.x, from.y}, {moveDirection.x, moveDirection.y},
                                                         length, targetMask, hits, MAX_CONTACTS);
        for (int i = 0; i < n; ++i) {
            const Contact c = Classify(hits[i].collider);
            if (c.kind == ContactKind::SELF) continue;
            // Tested before the touch flag is set, so the stage alone leaves no spark.
            if (c.kind == ContactKind::MAP) {
                GetDestroy();
                return;
            }
            m_IsCollider = true;
            if (c.kind == ContactKind::SKILL) {
                if (!IsEnemyBlast(c.skill)) continue;
                c.skill->GetDestroy();
                GetDestroy();
                return;
            }
            if (c.kind == ContactKind::FIGHTER && m_HitData)
                c.fighter->OnGetHit(m_HitData, from, moveDirection, OwnerDamage());
            // The position has not been advanced yet, so the spark appears where this frame began.
            endSkill = true;
            Despawn();
            return;
        }
    }
    transform().SetPosition(from + step);
    runTime += dt;
    if (runTime > lifeTime) GetDestroy();
}

void KiGhostSpecial::GetDestroy() {
    endSkill = true;
    Despawn();
}

void KiGhostSpecial::OnDespawned() {
    // Runs before the base clean-up and while the transform still holds the last position.
    if (m_IsCollider && m_HitData) SpawnHitFx(m_HitData->hitFx, transform().position());
    m_IsCollider = false;
    _waking = false;
    SpecialProjectile::OnDespawned();
}

void KiGhostSpecial::DeclareFields(engine::FieldBuilder<KiGhostSpecial>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &KiGhostSpecial::moveSpeed)
        .Field("acc", &KiGhostSpecial::acc)
        .Field("lifeTime", &KiGhostSpecial::lifeTime);
}

} // namespace vaeloria
