/*
 * Flies a ball towards the opponent, grinding a fighter it touches and swelling up when it lands
 * or is destroyed. InitSkill resets the state and aims; _Update then moves the ball, tests
 * contacts and counts its lifetime. endSkill is the shared stop flag: once set, movement and
 * contact tests cease and just the scale tween plays on. A single tween handle serves the charge
 * and the swell, so starting one first kills the other.
 */
#include "game/skills/DarkBall.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void DarkBall::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEnd = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    Box();
    // A tween left running would keep overwriting the start scale set on the next line.
    _tween.Kill();
    transform().localScale = {chargeActiveScale, chargeActiveScale, 1};
    _tween = engine::Tween::Scale(transform(), {chargeEndScale, chargeEndScale, 1}, chargeScaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUINT);
    _hitTime = 0;
    isArrived = false;
    lastHitTime = 0;
    runTime = 0;
    currentSpeed = moveSpeed;
    _struck = false;
    AimAtOpponent();
}

// Grows from the current scale to ArrivedScale. With thenDespawn the ball is removed when the
// tween completes, so killing that tween early also drops the removal.
void DarkBall::Swell(bool thenDespawn) {
    _tween.Kill();
    _tween = engine::Tween::Scale(transform(), {ArrivedScale, ArrivedScale, 1}, ArrivedScaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUART);
    if (thenDespawn) _tween.OnComplete([this] { Despawn(); });
}

void DarkBall::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    const float dt = engine::Time::deltaTime;
    // Moves before testing, so contacts are judged at this frame's new position.
    transform().SetPosition(transform().position() + transform().right() * (currentSpeed * dt));
    if (!TestContacts()) return;
    LiveOn(runTime, lifeTime);
}

// Returns false when the ball is finished, which makes _Update skip the lifetime step. A struck
// skill or an ended grind leaves the loop at once; hitting the map lets the remaining overlaps be
// handled first.
bool DarkBall::TestContacts() {
    const engine::Vector3 p = transform().position();
    const int n = OverlapOwnBox({p.x, p.y}, true);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
            continue;
        case ContactKind::MAP:
            // It goes on testing: a fighter standing where it lands is still ground by it this frame.
            if (!endSkill) {
                // Also serves as a latch: a second map contact in the same loop does not restart
                // the swell.
                endSkill = true;
                Swell(true);
            }
            continue;
        case ContactKind::SKILL:
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            // The fighter usually stays in touch for many frames; without isArrived the swell
            // would start over on each of them.
            if (!isArrived) {
                isArrived = true;
                Swell(false);
            }
            const GrindResult grind = GrindFighter(*c.fighter, at, p, hitTime, _hitTime, lastHitTime,
                                                   NORMAL_GAP, hitNormal, hitEnd);
            if (grind == GrindResult::ENDED) return false;
            // The new speed takes effect with the next frame's move and is replaced by moveSpeed
            // when InitSkill runs again.
            if (grind == GrindResult::HIT) currentSpeed = GRIND_SPEED;
            continue;
        }
        }
    }
    return !endSkill;
}

// Setting endSkill first stops flight and hits at once, while the ball stays visible until the
// swell is over.
void DarkBall::GetDestroy() {
    endSkill = true;
    Swell(true);
}

void DarkBall::DeclareFields(engine::FieldBuilder<DarkBall>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("chargeActiveScale", &DarkBall::chargeActiveScale)
        .Field("chargeEndScale", &DarkBall::chargeEndScale)
        .Field("chargeScaleTime", &DarkBall::chargeScaleTime)
        .Field("ArrivedScale", &DarkBall::ArrivedScale)
        .Field("ArrivedScaleTime", &DarkBall::ArrivedScaleTime)
        .Field("hitTime", &DarkBall::hitTime)
        .Field("moveSpeed", &DarkBall::moveSpeed)
        .Field("lifeTime", &DarkBall::lifeTime);
}

} // namespace vaeloria
