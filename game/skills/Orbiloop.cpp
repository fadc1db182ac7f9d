/*
 * Flies a projectile that slows down on a fighter and holds it through a series of hits. _Update
 * aims once after release, moves, tests contacts at the new position and then counts flight time
 * through LiveOn. The base class supplies the overlap query, the reaction to other skills and the
 * hit series, while this class keeps the counters they update.
 */
#include "game/skills/Orbiloop.h"
#include "engine/assets/FieldSet.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void Orbiloop::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEnd = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    Box();
    // The underscore matters: _hitTime counts the hits dealt in this shot, hitTime is the
    // template's number to deal.
    _hitTime = 0;
    isArrived = isActived = false;
    lastHitTime = 0;
    runTime = 0;
    currentSpeed = moveSpeed;
    _struck = false;
    transform().localScale = {1, 1, 1};
    if (owner && owner->bodyTrans) {
        const engine::Vector3 r = owner->bodyTrans->right();
        // When the owner faces left, the body's right axis is negated to give the starting
        // direction.
        transform().SetRight(owner->isFacingRight ? r : -r);
    }
    PlayState(startAnim);
}

void Orbiloop::_Update() {
    if (endSkill || !m_ActiveSkill) return;
    if (!isActived) {
        isActived = true;
        // Done once, so the ring keeps this line even if the opponent moves later.
        AimAtOpponent();
    }
    const float dt = engine::Time::deltaTime;
    transform().SetPosition(transform().position() + transform().right() * (currentSpeed * dt));
    // On false the skill has ended; counting on could despawn a struck ring before its linger is
    // over.
    if (!TestContacts()) return;
    LiveOn(runTime, lifeTime);
}

bool Orbiloop::TestContacts() {
    const engine::Vector3 p = transform().position();
    engine::Vector2 centre{p.x, p.y};
    if (engine::BoxCollider2D* box = Box()) {
        const engine::Vector3 r = transform().right();
        // For offset x 20, a ring flying left (-1, 0) tests a box 20 units to the left of its
        // position.
        centre += engine::Vector2(box->offset.x * r.x, box->offset.y * r.y);
    }
    const int n = OverlapOwnBox(centre, true);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
            continue;
        case ContactKind::MAP:
            endSkill = true;
            Despawn();
            return false;
        case ContactKind::SKILL:
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            // The end animation starts at the first touch and is not restarted by later contacts.
            if (!isArrived) {
                isArrived = true;
                PlayState(endAnim);
            }
            // _hitTime and lastHitTime go in by reference and are advanced there. With 8 hits and
            // frames of 0.04 s, the eighth lands 1.12 s after the first and the end hit follows on
            // the next contact.
            const GrindResult grind = GrindFighter(*c.fighter, at, p, hitTime, _hitTime, lastHitTime,
                                                   NORMAL_GAP, hitNormal, hitEnd);
            if (grind == GrindResult::ENDED) return false;
            if (grind == GrindResult::HIT) currentSpeed = TRAP_SPEED;
            continue;
        }
        }
    }
    return true;
}

void Orbiloop::GetDestroy() {
    endSkill = true;
    Despawn();
}

void Orbiloop::DeclareFields(engine::FieldBuilder<Orbiloop>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("hitTime", &Orbiloop::hitTime)
        .Field("startAnim", &Orbiloop::startAnim)
        .Field("endAnim", &Orbiloop::endAnim)
        .Field("moveSpeed", &Orbiloop::moveSpeed)
        .Field("lifeTime", &Orbiloop::lifeTime);
}

} // namespace vaeloria
