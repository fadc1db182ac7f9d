/*
 * Supplies the shared parts of projectiles: cached lookups, aiming, overlap tests, clashes with
 * other skills, spaced hits and lifetime. Derived classes own the counters and pass them by
 * reference, while endSkill, _struck and the tween are kept on the object. Helpers that end the
 * shot set endSkill themselves and report it by their return value, so the caller must stop its
 * update then. OnDespawned clears what could leak into a later use, and overrides should call it.
 */
#include "game/skills/SpecialProjectile.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterMoveController2D.h"

namespace vaeloria {

SpecialProjectile::SpecialProjectile() {
    // Lets the delayed Invoke in ReactToSkill reach GetDestroy by name; the call is virtual, so
    // the derived version runs.
    RegisterMessage("GetDestroy", [this](const engine::MessageArg&) { GetDestroy(); });
}

void SpecialProjectile::OnPauseGame(bool isPause) {
    if (engine::Animator* a = Anim()) a->speed = isPause ? 0.0f : 1.0f;
    _isPause = isPause;
}

void SpecialProjectile::OnDespawned() {
    // Drops all pending calls, such as a delayed GetDestroy that would otherwise end the object's
    // next use.
    CancelInvoke();
    _tween.Kill();
    if (engine::Animator* a = Anim()) a->speed = 1.0f;
    _struck = false;
}

SpecialProjectile::SkillReaction SpecialProjectile::ReactToSkill(BaseSkill& other) {
    if (IsEnemyBlast(&other)) {
        other.GetDestroy();
        return SkillReaction::BLAST_DESTROYED;
    }
    const bool beam = other.skillType == KI_MOVE_TYPE::KI_BEAM;
    // A ball counts only when it belongs to the other team; a beam is struck whatever its team.
    const bool ball = other.skillType == KI_MOVE_TYPE::KI_BALL && other.GetTeam() != GetTeam();
    if (!beam && !ball) return SkillReaction::NONE;
    if (beam) {
        other.SpecialHitBeam();
    } else {
        other.SpecialHitSpecial();
    }
    endSkill = true;
    // Guards against queuing the delayed removal twice.
    if (!_struck) {
        _struck = true;
        Invoke("GetDestroy", STRUCK_LINGER);
    }
    return SkillReaction::STRUCK;
}

engine::BoxCollider2D* SpecialProjectile::Box() {
    // The flag also remembers a failed search, so a missing collider is not looked for again.
    if (!_boxLooked) {
        _boxLooked = true;
        _box = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    }
    return _box;
}

engine::Animator* SpecialProjectile::Anim() {
    if (!_animLooked) {
        _animLooked = true;
        _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    }
    return _anim;
}

void SpecialProjectile::PlayState(const std::string& state) {
    if (state.empty()) return;
    if (engine::Animator* a = Anim()) a->Play(state);
}

int SpecialProjectile::OverlapOwnBox(engine::Vector2 centre, bool scaled) {
    engine::BoxCollider2D* box = Box();
    // No collider means no contacts, and the projectile simply runs on.
    if (!box) return 0;
    engine::Vector2 size = box->size;
    if (scaled) {
        const engine::Vector3 s = box->transform().lossyScale();
        size = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
    }
    return engine::Physics2D::OverlapBoxNonAlloc(centre, size, transform().rotation(), targetMask, _overlaps,
                                                 MAX_CONTACTS);
}

SpecialProjectile::GrindResult SpecialProjectile::GrindFighter(BaseCharacter& fighter, engine::Vector3 at,
                                                               engine::Vector3 p, int wanted, int& dealt,
                                                               float& lastTime, float gap,
                                                               const HitData* normal, const HitData* end) {
    // Checked before the gap, so the end hit comes on the next contact without waiting. If wanted
    // is 0, the first contact already deals it.
    if (dealt >= wanted) {
        endSkill = true;
        OwnerSound(SoundIndex::BALL_EXPLOSION);
        if (end) {
            fighter.OnGetHit(end, at, fighter.transform().position() - p, OwnerDamage());
            SpawnHitFx(end->hitFx, at);
        }
        Despawn();
        return GrindResult::ENDED;
    }
    const float now = engine::Time::time;
    if (now - lastTime <= gap) return GrindResult::NONE;
    // The hit counts even when there is no normal hit data, so the series still reaches its end.
    ++dealt;
    lastTime = now;
    if (normal) {
        fighter.OnGetHit(normal, at, DirectionTo(fighter), OwnerDamage());
        SpawnHitFx(normal->hitFx, at);
    }
    return GrindResult::HIT;
}

engine::Vector3 SpecialProjectile::DirectionTo(const BaseCharacter& f) const {
    engine::Vector3 d = f.transform().position() - transform().position();
    d.z = 0;
    // Standing on the same spot gives a zero vector instead of a division by almost zero.
    return d.Magnitude() < 0.00001f ? engine::Vector3{} : d.Normalized();
}

engine::Vector3 SpecialProjectile::AimPoint(const BaseCharacter& f) {
    const FighterMoveController2D* move = f.moveHandler.Get();
    const engine::BoxCollider2D* box = move ? move->bodyBoxCollider.Get() : nullptr;
    // Without a body collider the aim falls back to the fighter's own position.
    if (!box) return f.transform().position();
    engine::Vector2 c[4];
    box->GetWorldCorners(c);
    // The mean of the four corners is the centre of the box, also when it is rotated.
    return {(c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f, (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f, 0};
}

engine::Vector3 SpecialProjectile::DirectionToAim(const BaseCharacter& f) const {
    engine::Vector3 d = AimPoint(f) - transform().position();
    d.z = 0;
    return d.Magnitude() < 0.00001f ? engine::Vector3{} : d.Normalized();
}

void SpecialProjectile::AimAtOpponent() {
    BaseCharacter* owner = m_Owner.Get();
    const BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    if (!op) return;
    const engine::Vector3 d = DirectionToAim(*op);
    // A zero direction is skipped, so the projectile keeps the way it was facing.
    if (d.SqrMagnitude() > 0) transform().SetRight(d);
}

// Mirrors and turns the object to suit the owner's facing and returns the real travel direction,
// which callers must use instead of the value passed to SetRight. For an owner facing left with
// the opponent on the left, it returns (-1, 0) while SetRight receives (1, 0).
engine::Vector3 SpecialProjectile::FacingAim() {
    BaseCharacter* owner = m_Owner.Get();
    const BaseCharacter* op = owner ? owner->opponent.Get() : nullptr;
    const bool right = !owner || owner->isFacingRight;
    transform().localScale = {right ? 1.0f : -1.0f, 1, 1};
    engine::Vector3 toOp = op ? DirectionToAim(*op) : transform().right();
    // With the opponent on the same spot, the owner's facing decides the direction.
    if (toOp.SqrMagnitude() == 0) toOp = right ? engine::Vector3::right() : -engine::Vector3::right();
    // The engine's right axis carries the mirror: a mirrored strike turned to face away from the opponent
    // has its artwork (and so its travel) pointing at it.
    transform().SetRight(right ? toOp : -toOp);
    return toOp;
}

bool SpecialProjectile::LiveOn(float& runTime, float lifeTime) {
    runTime += engine::Time::deltaTime;
    // The limit itself still counts as alive: with lifeTime 5, a runTime of exactly 5 goes on and
    // anything above ends it.
    if (runTime <= lifeTime) return true;
    endSkill = true;
    Despawn();
    return false;
}

} // namespace vaeloria
