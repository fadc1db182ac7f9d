/*
 * Runs one shot as a small state machine driven by _Update: hover, curved approach, straight
 * flight, way back, despawn. InitSkill resets the per-shot fields, since the object is pooled and
 * reused, and Curve steers until `arrived` is set. TestContacts then reads the overlaps at the new
 * position and advances hitTime, which picks the cut. The cuts, the speed and the contact tests
 * are tied together through hitTime and checkHitFlag, so a change to one affects the others.
 */
#include "game/skills/Spindara.h"
#include "engine/assets/FieldSet.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

void Spindara::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormal = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_NORMAL);
    hitEnd = OwnerHitData(HitDataIndexName::SPECIAL_SKILL_END);
    Box();
    // Killed before the scale is set, so a tween left from an earlier shot cannot write over the
    // start size.
    _tween.Kill();
    transform().localScale = {startScale, startScale, 1};
    _tween = engine::Tween::Scale(transform(), {endScale, endScale, 1}, scaleTime)
                 .SetEase(engine::Ease::IN_OUT_QUINT);
    checkHitFlag = true;
    hitTime = 0;
    lastHitTime = 0;
    runTime = 0;
    currentSpeed = moveSpeed;
    _struck = false;
    AimAtOpponent();
    flagBumerang = false;
    m_ActiveSkill = false; // it always hovers first
    const BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    // Without an opponent the target is the disc's own place: Curve then measures a distance of 0,
    // below ARRIVE_DISTANCE, and the disc flies straight along origin_right.
    target_posi = op ? AimPoint(*op) : transform().position();
    origin_right = transform().right();
    curr_direct = origin_right;
    arrived = false;
    angle = START_ANGLE;
    arg_step = 0;
    arg_amount = move_amount = 0;
}

void Spindara::Curve() {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 d{target_posi.x - p.x, target_posi.y - p.y};
    // Close to the target the bearing swings quickly, so the disc drops it here and takes back its
    // spawn heading.
    if (d.Magnitude() < ARRIVE_DISTANCE) {
        arrived = true;
        transform().SetRight(origin_right);
        return;
    }
    const float bearing = std::atan2(d.y, d.x) * engine::RAD2DEG;
    transform().SetRotation(bearing - angle);
    arg_step += ANGLE_STEP;
    // With steps of 0.5, 1.0 and 1.5 the angle goes 30, 29.5, 28.5, 27 and reaches 0 on the
    // eleventh call. Setting it to 0 once the step is as large keeps the heading from passing to
    // the other side of the bearing.
    angle = std::fabs(angle) <= arg_step ? 0.0f : angle - (angle > 0 ? arg_step : -arg_step);
}

void Spindara::_Update() {
    const float dt = engine::Time::deltaTime;
    if (!m_ActiveSkill) {
        // runTime times the hover first and is then reset to time the flight, so lifeTime does not
        // include the hover. With the default values the disc hovers 5 s, turns back after 5 s of
        // flight and goes after 10 s.
        runTime += dt;
        if (runTime > activeTime) {
            runTime = 0;
            m_ActiveSkill = true;
        }
        return;
    }
    if (endSkill) return;
    if (!arrived) Curve();
    curr_direct = transform().right();
    const engine::Vector3 step = curr_direct * (currentSpeed * dt);
    move_amount += step.Magnitude();
    transform().SetPosition(transform().position() + step);
    // A struck disc leaves before the life clock, so the despawn below does not cut its lingering
    // short.
    if (checkHitFlag && !TestContacts()) return;
    runTime += dt;
    if (!flagBumerang && runTime > lifeTime) {
        // Re-arms the contact tests that the heavy cut switched off. hitTime is kept, so after two
        // cuts the next touch goes straight to the heavy branch.
        checkHitFlag = true;
        flagBumerang = true;
        BaseCharacter* owner = m_Owner.Get();
        if (const BaseCharacter* op = owner ? owner->opponent.Get() : nullptr) {
            const engine::Vector3 back = DirectionToAim(*op);
            if (back.SqrMagnitude() > 0) transform().SetRight(back);
        }
        arrived = true; // the way back is straight
    }
    if (runTime > 2 * lifeTime) {
        endSkill = true;
        Despawn();
    }
}

bool Spindara::TestContacts() {
    const engine::Vector3 p = transform().position();
    const int n = OverlapOwnBox({p.x, p.y}, false);
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        switch (c.kind) {
        case ContactKind::SELF:
        case ContactKind::OTHER:
        case ContactKind::MAP: // it cuts through the stage
            continue;
        case ContactKind::SKILL:
            if (ReactToSkill(*c.skill) == SkillReaction::STRUCK) return false;
            continue;
        case ContactKind::FIGHTER: {
            const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
            const float now = engine::Time::time;
            if (hitTime == 0) {
                if (now - lastHitTime > FIRST_GAP) {
                    // The slower speed keeps the disc near the fighter until the heavy cut: 40
                    // units/s for 0.07 s is about 2.8 units.
                    currentSpeed = CUT_SPEED;
                    ++hitTime;
                    lastHitTime = now;
                    if (hitNormal) {
                        SpawnHitFx(hitNormal->hitFx, c.fighter->transform().position());
                        c.fighter->OnGetHit(hitNormal, at, DirectionTo(*c.fighter), OwnerDamage());
                    }
                }
            } else if (now - lastHitTime > HEAVY_GAP) {
                // Ends the contact tests, those against skills included, until the disc turns
                // back. The flight itself goes on, hence the true returned below.
                checkHitFlag = false;
                currentSpeed = moveSpeed;
                ++hitTime;
                lastHitTime = now;
                OwnerSound(SoundIndex::SLASH);
                if (hitEnd) {
                    SpawnHitFx(hitEnd->hitFx, c.fighter->transform().position());
                    c.fighter->OnGetHit(hitEnd, at, DirectionTo(*c.fighter), OwnerDamage());
                }
                return true;
            }
            continue;
        }
        }
    }
    return true;
}

void Spindara::GetDestroy() {
    endSkill = true;
    Despawn();
}

void Spindara::DeclareFields(engine::FieldBuilder<Spindara>& fields) {
    fields.Field("skillType", &BaseSkill::skillType)
        .Field("moveSpeed", &Spindara::moveSpeed)
        .Field("lifeTime", &Spindara::lifeTime)
        .Field("activeTime", &Spindara::activeTime)
        .Field("startScale", &Spindara::startScale)
        .Field("endScale", &Spindara::endScale)
        .Field("scaleTime", &Spindara::scaleTime);
}

} // namespace vaeloria
