/*
 * Grows a ball by tween, flies it along its right axis and turns fighter contacts into timed hits,
 * then a closing swell. Growth, explosion and plain vanishing share the one _tween handle, so each
 * kills the previous tween before it starts its own. Once endSkill is set _Update stands still,
 * and the swell's completion callback returns the ball through Despawn.
 */
#include "game/skills/EnergyBall.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void EnergyBall::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormalData = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEndData = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    Box();
    // A tween left from an earlier use would go on writing the scale, and a leftover swell would
    // end by despawning the new shot.
    _tween.Kill();
    transform().localScale = {startScale, startScale, 1};
    // The growth starts here, not at release, so a ball released before scaleTime is over keeps
    // growing in flight.
    _tween = engine::Tween::Scale(transform(), {endScale, endScale, 1}, scaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUINT);
    lastHitTime = 0;
    hitTime = 0;
    runTime = 0;
    currentSpeed = moveSpeed;
    _struck = false;
    AimAtOpponent();
}

void EnergyBall::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    const float dt = engine::Time::deltaTime;
    transform().SetPosition(transform().position() + transform().right() * (currentSpeed * dt));
    // False means the ball was struck, met the stage or began to explode, so its lifetime no
    // longer counts.
    if (!TestContacts()) return;
    LiveOn(runTime, lifeTime);
}

bool EnergyBall::TestContacts() {
    const engine::Vector3 p = transform().position();
    const int n = OverlapOwnBox({p.x, p.y}, false);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
            continue;
        case ContactKind::MAP:
            endSkill = true;
            GetDestroy();
            return false;
        case ContactKind::SKILL:
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            // Tested before the gap, so the explosion does not wait for it: with hits at 0, 0.16,
            // 0.32 and 0.48 s, the next contact handled after 0.48 s starts it.
            if (hitTime >= NORMAL_HITS) {
                endSkill = true;
                Explode(*c.fighter, at);
                return false;
            }
            const float now = engine::Time::time;
            if (now - lastHitTime > NORMAL_GAP) {
                currentSpeed = GRIND_SPEED;
                ++hitTime;
                lastHitTime = now;
                if (hitNormalData) {
                    c.fighter->OnGetHit(hitNormalData, at, DirectionTo(*c.fighter), OwnerDamage());
                    SpawnHitFx(hitNormalData->hitFx, at);
                }
            }
            continue;
        }
        }
    }
    return true;
}

// The end hit lands when the swell completes, not at the contact. The contact point is kept from
// the start, while the direction is taken from where both stand at the end.
void EnergyBall::Explode(BaseCharacter& victim, engine::Vector3 at) {
    _tween.Kill();
    // The victim may be gone before the swell ends, so the callback holds a Ref and tests it
    // again.
    engine::Ref<BaseCharacter> target(&victim);
    _tween = engine::Tween::Scale(transform(), {explosionScale, explosionScale, 1}, explosionScaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUART)
                 .OnComplete([this, target, at] {
                     OwnerSound(SoundIndex::BALL_EXPLOSION);
                     if (BaseCharacter* v = target.Get(); v && hitEndData) {
                         v->OnGetHit(hitEndData, at, v->transform().position() - transform().position(),
                                     OwnerDamage());
                         SpawnHitFx(hitEndData->hitFx, at);
                     }
                     Despawn();
                 });
}

// The same swell as Explode but with no sound and no hit; the despawn waits for its end, so
// callers must not expect the ball to be gone on return.
void EnergyBall::GetDestroy() {
    endSkill = true;
    _tween.Kill();
    _tween = engine::Tween::Scale(transform(), {explosionScale, explosionScale, 1}, explosionScaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUART)
                 .OnComplete([this] { Despawn(); });
}

void EnergyBall::DeclareFields(engine::FieldBuilder<EnergyBall>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("startScale", &EnergyBall::startScale)
        .Field("endScale", &EnergyBall::endScale)
        .Field("scaleTime", &EnergyBall::scaleTime)
        .Field("explosionScale", &EnergyBall::explosionScale)
        .Field("explosionScaleTime", &EnergyBall::explosionScaleTime)
        .Field("moveSpeed", &EnergyBall::moveSpeed)
        .Field("lifeTime", &EnergyBall::lifeTime);
}

} // namespace vaeloria
