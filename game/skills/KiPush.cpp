/*
 * Deals a timed series of hits to a fighter inside a fixed box, without moving. _Update counts
 * normal hits in hitTime and spaces them by lastHitTime; once the count is full, the next due
 * contact deals the end hit and sets endSkill. The object is not despawned there, so the "END"
 * animation can play until GetDestroy is called.
 */
#include "game/skills/KiPush.h"

#include "engine/anim/Animator.h"
#include "engine/assets/FieldSet.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

engine::Animator* KiPush::Anim() {
    // The flag, not the pointer, marks the search as done, so an object without an animator is not
    // searched again on each call.
    if (!_animLooked) {
        _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
        _animLooked = true;
    }
    return _anim;
}

void KiPush::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitNormalData = OwnerHitData(HitDataIndexName::KI_BEAM_CONTACT);
    hitEndData = OwnerHitData(HitDataIndexName::KI_BEAM_END);
    hitTime = 0;
    lastHitTime = 0;
    // A pause sets the speed to 0, so a new shot must not inherit it.
    if (engine::Animator* a = Anim()) a->speed = 1;
}

void KiPush::_Update() {
    if (endSkill) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 dir = transform().right();
    const int n = engine::Physics2D::OverlapBoxNonAlloc(
        {p.x, p.y}, {BOX_LENGTH, BOX_HEIGHT}, transform().rotation(), targetMask, _overlaps, MAX_CONTACTS);
    // Checking endSkill here keeps a second overlapping collider from taking the end hit again in
    // the same frame.
    for (int i = 0; i < n && !endSkill; ++i) {
        const Contact c = Classify(_overlaps[i]);
        if (c.kind != ContactKind::FIGHTER) continue;
        const float now = engine::Time::time;
        const float t = now - lastHitTime;
        const engine::Vector3 at = ContactPoint(*_overlaps[i], p);
        // With maxHitNumber 3, frames of 0.04 s and a first touch at 5.00, hits land at 5.00, 5.16
        // and 5.32, and the end hit at 5.44.
        if (hitTime < maxHitNumber) {
            if (t > 0.15f) {
                hitTime += 1;
                lastHitTime = now;
                if (hitNormalData) {
                    c.fighter->OnGetHit(hitNormalData, at, dir, OwnerDamage());
                    const engine::Vector3 victim = c.fighter->transform().position();
                    // For a fighter at x 200 and a wave facing right, the spark sits at x 190.
                    SpawnHitFx(hitNormalData->hitFx, victim - dir * FX_BACK);
                }
            }
        } else if (t > 0.1f) {
            endSkill = true;
            OwnerSound(SoundIndex::BALL_EXPLOSION);
            if (hitEndData) {
                c.fighter->OnGetHit(hitEndData, at, dir, OwnerDamage());
                SpawnHitFx(hitEndData->hitFx, at);
            }
            if (engine::Animator* a = Anim()) a->Play("END");
        }
    }
}

void KiPush::OnPauseGame(bool isPause) {
    if (engine::Animator* a = Anim()) a->speed = isPause ? 0.0f : 1.0f;
    _isPause = isPause;
}

void KiPush::GetDestroy() {
    endSkill = true;
    Despawn();
}

void KiPush::DeclareFields(engine::FieldBuilder<KiPush>& fields) {
    fields.Field("skillType", &BaseSkill::skillType).Field("maxHitNumber", &KiPush::maxHitNumber);
}

} // namespace vaeloria
