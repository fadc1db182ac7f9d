/*
 * Flies a strike along a direction fixed at launch and deals its hits by polling its own contact
 * box as it moves. InitSkill resets the per-shot state; _Update does nothing until the shot is
 * active, then moves, tests contacts and counts the lifetime, in that order. hitTime picks the
 * stage: normal hits first, then the end hit.
 */
#include "game/skills/DragonPunch.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void DragonPunch::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEnd = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    Box();
    hitTime = 0;
    lastHitTime = 0;
    checkHitFlag = true;
    runTime = 0;
    currentSpeed = moveSpeed;
    _struck = false;
    moveDirection = FacingAim();
}

void DragonPunch::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    const float dt = engine::Time::deltaTime;
    transform().SetPosition(transform().position() + moveDirection * (currentSpeed * dt));
    // After the end hit checkHitFlag skips the test and the strike just flies out its lifetime; a
    // false result skips the lifetime count.
    if (checkHitFlag && !TestContacts()) return;
    LiveOn(runTime, lifeTime);
}

bool DragonPunch::TestContacts() {
    const engine::Vector3 p = transform().position();
    const int n = OverlapOwnBox({p.x, p.y}, false);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
        case ContactKind::MAP: // it passes through the stage
            continue;
        case ContactKind::SKILL:
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            const engine::Vector3 dir = DirectionTo(*c.fighter);
            // The end hit has no gap of its own: the fourth normal hit raises hitTime to 4, so the
            // next fighter contact handled goes past this branch.
            if (hitTime < NORMAL_HITS) {
                const float now = engine::Time::time;
                if (now - lastHitTime > NORMAL_GAP) {
                    currentSpeed = GRIND_SPEED;
                    ++hitTime;
                    lastHitTime = now;
                    // The count and the slowdown advance even without hit data, so the sequence
                    // still reaches its end.
                    if (hitNormal) {
                        SpawnHitFx(hitNormal->hitFx, c.fighter->transform().position());
                        c.fighter->OnGetHit(hitNormal, at, dir, OwnerDamage());
                    }
                }
                continue;
            }
            checkHitFlag = false;
            // Set before OnGetHit, so whatever the hit sets off already finds the shot ended.
            if (EndsOnLastHit()) endSkill = true;
            if (hitEnd) {
                SpawnHitFx(hitEnd->hitFx, p);
                c.fighter->OnGetHit(hitEnd, at, dir, OwnerDamage());
            }
            if (EndsOnLastHit()) {
                Despawn();
                return false;
            }
            currentSpeed = moveSpeed;
            return true;
        }
        }
    }
    return true;
}

void DragonPunch::GetDestroy() {
    endSkill = true;
    Despawn();
}

void DragonPunch::DeclareFields(engine::FieldBuilder<DragonPunch>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &DragonPunch::moveSpeed)
        .Field("lifeTime", &DragonPunch::lifeTime);
}

} // namespace vaeloria
