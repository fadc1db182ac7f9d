/*
 * Keeps a growing damage zone in place and ends it through hits, a clash or a timer. InitSkill
 * starts the scale tween, and after activation _Update tests contacts and then advances runTime.
 * The overlap box follows the object's scale, so the reach grows along with the picture. Hit
 * spacing and the end hit come from GrindFighter in the base class.
 */
#include "game/skills/SelfDestruction.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void SelfDestruction::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    // The template stores a plain number, which is turned into the entry name here.
    hitEnd = OwnerHitData(HitDataIndexName(hitIndex));
    Box();
    // An earlier tween must stop before the scale is set back, or it would overwrite the start
    // value.
    _tween.Kill();
    transform().localScale = {chargeActiveScale, chargeActiveScale, 1};
    _tween = engine::Tween::Scale(transform(), {normal_scale, normal_scale, 1}, scale_time)
                 .SetEase(engine::Ease::IN_OUT_QUINT);
    _hitTime = 0;
    lastHitTime = 0;
    runTime = 0;
    _struck = false;
    AimAtOpponent();
}

void SelfDestruction::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    if (!TestContacts()) return;
    runTime += engine::Time::deltaTime;
    // The clock starts with activation and keeps running during the hits, so a fighter caught late
    // may see the zone go off before the series is complete.
    if (runTime > life_time) {
        endSkill = true;
        OwnerSound(SoundIndex::BALL_EXPLOSION);
        if (hitEnd) SpawnHitFx(hitEnd->hitFx, transform().position());
        Despawn();
    }
}

bool SelfDestruction::TestContacts() {
    const engine::Vector3 p = transform().position();
    // Passing true scales the box: a width of 200 counts as 20 at scale 0.1 and as 200 at scale 1.
    const int n = OverlapOwnBox({p.x, p.y}, true);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
        case ContactKind::MAP: // it stands on the stage
            continue;
        case ContactKind::SKILL:
            // A destroyed blast or an ignored skill leaves the zone running; a strike has already
            // set endSkill and arranged the removal.
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            const GrindResult grind = GrindFighter(*c.fighter, at, p, hitTime, _hitTime, lastHitTime,
                                                   hitStepTime, hitNormal, hitEnd);
            if (grind == GrindResult::ENDED) return false;
            continue;
        }
        }
    }
    return true;
}

void SelfDestruction::GetDestroy() {
    endSkill = true;
    Despawn();
}

void SelfDestruction::DeclareFields(engine::FieldBuilder<SelfDestruction>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("hitIndex", &SelfDestruction::hitIndex)
        .Field("chargeActiveScale", &SelfDestruction::chargeActiveScale)
        .Field("normal_scale", &SelfDestruction::normal_scale)
        .Field("scale_time", &SelfDestruction::scale_time)
        .Field("life_time", &SelfDestruction::life_time)
        .Field("hitTime", &SelfDestruction::hitTime)
        .Field("hitStepTime", &SelfDestruction::hitStepTime);
}

} // namespace vaeloria
