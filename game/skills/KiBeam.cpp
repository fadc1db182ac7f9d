/*
 * Stretches a beam from its muzzle by one number, currentDistance, and resolves what its box
 * touches. _Update turns the speeds into length, lays out the parts with Draw and then runs
 * TestContacts. In a struggle each beam hands its currentSpeed to the other as oppSpeed, which is
 * used up on the other's next update. Endings set endSkill, which stops _Update, and go through
 * ShrinkThen, which reports to the owner's state; the despawn itself comes from GetDestroy.
 */
#include "game/skills/KiBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/InputGUIHandle.h"

namespace vaeloria {

// skillType is set here because DeclareFields does not offer it; an opposing beam recognises this
// one by that value.
KiBeam::KiBeam() {
    skillType = KI_MOVE_TYPE::KI_BEAM;
    _msgStart = std::make_shared<UltimateSkillStateParam>(false, true, false, false);
    _msgEnd = std::make_shared<UltimateSkillStateParam>(true, false, false, false);
    _msgLost = std::make_shared<UltimateSkillStateParam>(true, true, true, false);
    _msgDraw = std::make_shared<UltimateSkillStateParam>(false, false, false, true);
}

// Takes the part's own sprite, or else the first one found below it, inactive children included; a
// missing part or sprite counts as 0 wide.
float KiBeam::Width(engine::Transform* part) const {
    if (!part) return 0;
    const engine::SpriteRenderer* r = part->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!r) r = part->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    return r ? r->size.x : 0.0f;
}

// Must run once, before the first Draw: Draw overwrites the body sprite's size, so measuring again
// on a reused beam would read the stretched width instead of the original.
void KiBeam::MeasureOnce() {
    if (_measured) return;
    _measured = true;
    if (!_mTrans) _mTrans = &transform();
    if (!startPoint) startPoint = &transform();
    startSprWidth = Width(startPoint.Get());
    midSprWidth = Width(midPoint.Get());
    endSprWidth = Width(endPoint.Get());
    offsetWidth = endSprWidth + startSprWidth - midSprWidth;
    if (midPoint && !midRenderer) midRenderer = midPoint->gameObject().GetComponent<engine::SpriteRenderer>();
    if (midPoint)
        for (engine::SpriteRenderer* r :
             midPoint->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r != midRenderer.Get()) _bodyLayers.push_back(r);
    if (!boxCollider2D) boxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
    _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!endPoint || !midRenderer || !boxCollider2D)
        engine::Log::Error("[KiBeam] '" + gameObject().name +
                           "' lacks its head, body sprite or collider; it is drawn and tested only in part");
}

void KiBeam::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    BaseSkill::InitSkill(owner, spawnData);
    hitEndData = OwnerHitData(HitDataIndexName::KI_BEAM_END);
    hitNormalData = OwnerHitData(HitDataIndexName::KI_BEAM_CONTACT);
    MeasureOnce();
    if (BEAM_FIGHT_OBJ) BEAM_FIGHT_OBJ->SetActive(false);
    hitTime = 0;
    lastHitTime = 0;
    isHittingKiBeam = canHitOp = isHittingEnemy = false;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    _timePushKi = 0;
    _shrink.Kill();
    _shrinking = false;
    engine::Vector3& s = _mTrans->localScale;
    // The last use may have ended shrunk to SHRINK_SCALE in y; x keeps its sign because it carries
    // the mirror.
    s = {s.x, 1, s.z};
    moveDirection = s.x > 0 ? 1.0f : -1.0f;
    if (_anim) _anim->speed = 1;
    // Needs the widths from MeasureOnce. With caps 40 and 60 wide the beam starts at 50, above the
    // losing length of 20 tested in _Update.
    currentDistance = (startSprWidth + endSprWidth) * 0.5f;
    Draw();
}

engine::Vector3 KiBeam::Axis() const {
    const engine::Transform* sp = startPoint ? startPoint.Get() : &transform();
    return sp->right();
}

void KiBeam::Draw() {
    const engine::Transform* sp = startPoint ? startPoint.Get() : &transform();
    if (endPoint) endPoint->SetPosition(sp->position() + Axis() * currentDistance);
    if (engine::BoxCollider2D* box = boxCollider2D.Get()) {
        // The box is centred on its offset, so half the length as offset makes it reach from the
        // muzzle to the head.
        box->size = {currentDistance, box->size.y};
        box->offset = {currentDistance * 0.5f, 0};
    }
    // With start 40, end 60 and body 20, offsetWidth is 80, so a distance of 300 gives a body of
    // 260; below 40 the clamp keeps it at 0.
    const float bodyWidth = std::max(0.0f, currentDistance - offsetWidth * 0.5f);
    if (engine::SpriteRenderer* mid = midRenderer.Get()) mid->size = {bodyWidth, mid->size.y};
    for (engine::SpriteRenderer* layer : _bodyLayers)
        layer->size = {bodyWidth, layer->size.y};
    // A push lasts for one update. _Update has to read oppSpeed before it calls Draw, and the
    // other beam must push again, or this one grows at its full speed.
    oppSpeed = 0;
}

engine::Vector3 KiBeam::GetBeamEndPoint() {
    return endPoint ? endPoint->position() : transform().position();
}

void KiBeam::SendState(const StateParamPtr& message) {
    BaseCharacter* owner = m_Owner.Get();
    // Only the beam state knows these flags; any other state (a hit reaction, say) must not read them.
    if (owner && owner->currentState && owner->currentStateID() == StateID::KI_BEAM_STATE)
        owner->currentState->RefreshState(message);
}

// The first ending wins: while a shrink is pending, further calls are dropped together with their
// messages. The callback looks the raw pointer up among the four member messages, so a message
// made elsewhere would never be sent.
void KiBeam::ShrinkThen(const StateParamPtr& message, float delay) {
    if (_shrinking) return;
    _shrinking = true;
    const engine::Vector3 s = _mTrans->localScale;
    StateParam* raw = message.get();
    _shrink = engine::Tween::Scale(*_mTrans, {s.x, SHRINK_SCALE, s.z}, SHRINK_TIME)
                  .SetDelay(delay)
                  .OnComplete([this, raw] {
                      // Cleared before the message goes out, so a state that reacts at once finds
                      // no shrink pending.
                      _shrinking = false;
                      for (const StateParamPtr* m : {&_msgStart, &_msgEnd, &_msgLost, &_msgDraw})
                          if (m->get() == raw) SendState(*m);
                  });
}

void KiBeam::_Update() {
    if (endSkill) return;
    const float dt = engine::Time::deltaTime;
    // isHittingEnemy stays set until the next InitSkill, so after the first touch neither pushes
    // nor oppSpeed change the growth. Otherwise 300 against 200 gives 100 units/s to one beam and
    // -100 to the other, and the meeting point moves towards the weaker.
    const float rate = isHittingEnemy ? HIT_GROWTH : currentSpeed - oppSpeed;
    // Never shorter than nothing: a beam pushed past its muzzle has lost, it does not turn inside out.
    currentDistance = std::max(0.0f, currentDistance + rate * dt);
    Draw();
    // endSkill is left alone here, so the message repeats on later updates, and a beam that
    // regains length stops sending it.
    if (currentDistance < startSprWidth * 0.5f) SendState(_msgLost);
    TestContacts();
}

bool KiBeam::TestContacts() {
    const engine::Transform* sp = startPoint ? startPoint.Get() : &transform();
    const engine::Vector3 a = sp->position();
    const engine::Vector3 b = GetBeamEndPoint();
    const engine::Vector3 mid = (a + b) * 0.5f;
    // Keeps the query box from having zero length when the beam is pushed right back.
    const float length = std::max(0.001f, currentDistance);
    const int n = engine::Physics2D::OverlapBoxNonAlloc({mid.x, mid.y}, {length, height}, sp->rotation(),
                                                        targetMask, _overlaps, MAX_CONTACTS);
    const float now = engine::Time::time;
    for (int i = 0; i < n; ++i) {
        const Contact c = Classify(_overlaps[i]);
        if (c.kind == ContactKind::SELF || c.kind == ContactKind::OTHER) continue;
        if (endSkill) {
            // Ended on the stage this frame: blasts still vanish in it, nothing else happens.
            if (c.kind == ContactKind::SKILL && c.skill->skillType == KI_MOVE_TYPE::KI_BLAST)
                c.skill->GetDestroy();
            continue;
        }
        switch (c.kind) {
        case ContactKind::MAP:
            // No return after this: the remaining contacts still pass through the endSkill branch
            // above.
            endSkill = true;
            ShrinkThen(_msgEnd);
            break;
        case ContactKind::SKILL: {
            BaseSkill* other = c.skill;
            if (other->skillType == KI_MOVE_TYPE::KI_BLAST) {
                other->GetDestroy();
                break;
            }
            if (other->skillType != KI_MOVE_TYPE::KI_BEAM || isHittingEnemy) break; // balls decide themselves
            if (!canHitOp) {
                if (!isHittingKiBeam) {
                    isHittingKiBeam = true;
                    if (BEAM_FIGHT_OBJ) BEAM_FIGHT_OBJ->SetActive(true);
                }
                // Both beams must have a fighter in their line, or the clash shows its effect but
                // no struggle starts. The look-ahead fills _lineOverlaps, so the _overlaps being
                // walked here stay intact.
                if (other->CanHitOppenent() && CanHitOppenent()) {
                    canHitOp = true;
                    other->OppenentPushSpeed(currentSpeed);
                    SendState(_msgStart);
                    return false;
                }
                break;
            }
            // Counts only updates in which the beams touch, and InitSkill alone resets it, so a
            // break in contact pauses the time towards the draw.
            _timePushKi += engine::Time::deltaTime;
            if (_timePushKi <= DRAW_TIME) {
                other->OppenentPushSpeed(currentSpeed);
                return false;
            }
            endSkill = true;
            if (hitEndData) {
                const engine::Vector3 at = BEAM_FIGHT_OBJ ? BEAM_FIGHT_OBJ->transform().position() : b;
                SpawnHitFx(hitEndData->hitFx, {at.x, at.y, 0});
            }
            OwnerSound(SoundIndex::BALL_EXPLOSION);
            ShrinkThen(_msgDraw);
            return false;
        }
        case ContactKind::FIGHTER: {
            isHittingEnemy = true;
            // Read afresh for each contact: a second collider of the fighter in the same pass sees
            // 0 s and adds no hit.
            const float t = now - lastHitTime;
            const engine::Vector3 at = ContactPoint(*_overlaps[i], b);
            // Hits at 0, 0.16, 0.32, 0.48 and 0.64 s bring hitTime to 5; the end hit then follows
            // on a contact later than 0.74 s.
            if (hitTime < CONTACT_HITS) {
                if (t > CONTACT_GAP) {
                    hitTime += 1;
                    lastHitTime = now;
                    if (hitNormalData) {
                        c.fighter->OnGetHit(hitNormalData, at, Axis(), OwnerDamage());
                        SpawnHitFx(hitNormalData->hitFx, at);
                    }
                }
            } else if (t > END_GAP) {
                endSkill = true;
                OwnerSound(SoundIndex::BALL_EXPLOSION);
                if (hitEndData) {
                    c.fighter->OnGetHit(hitEndData, at, Axis(), OwnerDamage());
                    SpawnHitFx(hitEndData->hitFx, at);
                }
                ShrinkThen(_msgEnd);
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// The box starts at the muzzle and reaches LINE_LENGTH forward, its centre half that far out, so a
// fighter behind the beam does not count. Skill colliders are passed over and do not block the
// view.
bool KiBeam::CanHitOppenent() {
    const engine::Transform* sp = startPoint ? startPoint.Get() : &transform();
    const engine::Vector3 center = sp->position() + Axis() * (LINE_LENGTH * 0.5f);
    const int n = engine::Physics2D::OverlapBoxNonAlloc(
        {center.x, center.y}, {LINE_LENGTH, height}, sp->rotation(), targetMask, _lineOverlaps, MAX_CONTACTS);
    for (int i = 0; i < n; ++i) {
        if (_lineOverlaps[i]->gameObject().CompareTag(SKILL_TAG)) continue;
        if (Classify(_lineOverlaps[i]).kind == ContactKind::FIGHTER) return true;
    }
    return false;
}

void KiBeam::SpecialHitBeam() {
    if (BEAM_FIGHT_OBJ) BEAM_FIGHT_OBJ->SetActive(true);
    endSkill = true;
    // ShrinkThen refuses to start while _shrinking is set, so a running shrink is dropped first.
    // The end message then goes out after about 1.1 s: the freeze of 1 s plus the shrink of 0.1 s.
    _shrink.Kill();
    _shrinking = false;
    ShrinkThen(_msgEnd, SPECIAL_FREEZE);
}

void KiBeam::GetDestroy() {
    // Must be tested before endSkill is set below; a beam that has already ended skips it.
    if (!endSkill) InputGUIHandle::I()->HidePush(); // cut short mid-struggle: the button must not stay
    endSkill = true;
    Despawn();
}

// A shrink still pending would otherwise finish on a despawned beam and message its former owner.
void KiBeam::OnDespawned() {
    _shrink.Kill();
    _shrinking = false;
}

void KiBeam::OnPauseGame(bool isPause) {
    if (_anim) _anim->speed = isPause ? 0.0f : 1.0f;
    _isPause = isPause;
}

// midRenderer and boxCollider2D may stay unset, since MeasureOnce then looks for them on the body
// part and on this object.
void KiBeam::DeclareFields(engine::FieldBuilder<KiBeam>& fields) {
    fields.Field("height", &KiBeam::height)
        .Field("moveSpeed", &KiBeam::moveSpeed)
        .Field("startPoint", &KiBeam::startPoint)
        .Field("midPoint", &KiBeam::midPoint)
        .Field("endPoint", &KiBeam::endPoint)
        .Field("BEAM_FIGHT_OBJ", &KiBeam::BEAM_FIGHT_OBJ)
        .Field("midRenderer", &KiBeam::midRenderer)
        .Field("boxCollider2D", &KiBeam::boxCollider2D);
}

} // namespace vaeloria
