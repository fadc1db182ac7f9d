/*
 * Moves a large projectile in a straight line and settles what it overlaps. InitSkill resets the
 * shot and aims it once, so it does not home afterwards. Each _Update tests contacts at the
 * current position first and moves only if the test lets it go on. Hit count, time of the last hit
 * and current speed carry the state of the grind from frame to frame, and endSkill stops further
 * updates.
 */
#include "game/skills/KiBlastBig.h"

#include "engine/assets/FieldSet.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void KiBlastBig::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEnd = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    // Contact lowers this to GRIND_SPEED, so each new shot has to start again from the template
    // speed.
    currentSpd = moveSpeed;
    runTime = 0;
    lastHitTime = 0;
    hitTime = 0;
    if (!_box) _box = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    if (op) {
        const engine::Vector3 d = op->transform().position() - transform().position();
        // Depth is dropped so that the flight stays in the x/y plane even if the two stand at
        // different z.
        const engine::Vector2 flat{d.x, d.y};
        transform().SetRight(flat.Magnitude() < 0.00001f ? engine::Vector3{}
                                                         : engine::Vector3(flat.Normalized()));
    }
}

bool KiBlastBig::TestContacts() {
    // Without a collider there is nothing to test, and true lets the ball fly on until lifeTime.
    if (!_box) return true;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 scale = _box->transform().lossyScale();
    // A mirrored parent gives a negative scale; the absolute value keeps the box size positive, so
    // width 100 at scale -1 stays 100.
    const engine::Vector2 size{_box->size.x * std::fabs(scale.x), _box->size.y * std::fabs(scale.y)};
    const int n = engine::Physics2D::OverlapBoxNonAlloc({p.x, p.y}, size, transform().rotation(), targetMask,
                                                        _overlaps, MAX_CONTACTS);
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
            if (IsEnemyBlast(c.skill)) {
                c.skill->GetDestroy();
                continue;
            }
            if (c.skill->skillType == KI_MOVE_TYPE::KI_BEAM || c.skill->skillType == KI_MOVE_TYPE::KI_BALL) {
                if (c.skill->skillType == KI_MOVE_TYPE::KI_BEAM)
                    c.skill->SpecialHitBeam();
                else
                    c.skill->SpecialHitSpecial();
                // Ends movement and testing at once, while the object itself stays until the
                // delayed despawn.
                endSkill = true;
                Despawn(STRUCK_LINGER);
                return false;
            }
            continue;
        case ContactKind::FIGHTER: {
            const float now = engine::Time::time;
            const float t = now - lastHitTime;
            // With frames of 0.04 s and a first touch at 10.00, the normal hits land at 10.00,
            // 10.16, 10.32 and 10.48, and the end hit at 10.60. A second collider of the fighter
            // in the same frame finds t at 0 and adds no hit.
            if (hitTime < NORMAL_HITS) {
                if (t > NORMAL_GAP) {
                    currentSpd = GRIND_SPEED;
                    hitTime += 1;
                    lastHitTime = now;
                    SpawnHitFx(hitNormal ? hitNormal->hitFx : std::string(), ContactPoint(*_overlaps[i], p));
                    if (hitNormal) c.fighter->OnGetHit(hitNormal, p, transform().right(), OwnerDamage());
                }
            } else if (t > END_GAP) {
                OwnerSound(SoundIndex::BALL_EXPLOSION);
                if (hitEnd) c.fighter->OnGetHit(hitEnd, p, transform().right(), OwnerDamage());
                if (hitEnd) SpawnHitFx(hitEnd->hitFx, {p.x, p.y, 0});
                endSkill = true;
                GetDestroy();
                return false;
            }
            break;
        }
        }
    }
    return true;
}

void KiBlastBig::_Update() {
    if (endSkill) return;
    // A contact that ended the ball must also skip the move and the lifetime below. A slowdown set
    // by the test already applies to this frame's move.
    if (!TestContacts()) return;
    transform().SetPosition(transform().position() +
                            transform().right() * (currentSpd * engine::Time::deltaTime));
    runTime += engine::Time::deltaTime;
    if (runTime > lifeTime) {
        endSkill = true;
        GetDestroy();
    }
}

void KiBlastBig::GetDestroy() {
    Despawn();
}

void KiBlastBig::DeclareFields(engine::FieldBuilder<KiBlastBig>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &KiBlastBig::moveSpeed)
        .Field("lifeTime", &KiBlastBig::lifeTime);
}

} // namespace vaeloria
