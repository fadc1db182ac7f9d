/*
 * Gives skills their common base: an owner, a set of layers they can touch, and ways to move, hurt
 * and vanish. InitSkill has to run first, because it sets the owner, ray mask and hit data that
 * the other methods read. RayMove casts along one step, sorts the hits through Classify, and
 * either moves the object or calls GetDestroy. Without an owner a skill counts as blue, does zero
 * damage and plays no owner sounds or hit effects.
 */
#include "game/fighter/BaseSkill.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/PoolManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/HitboxArea.h"

namespace vaeloria {

void BaseSkill::InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) {
    m_Owner = owner;
    // Takes a share in the definition, so hit data found through OwnerHitData does not depend on
    // the owner staying alive.
    _ownerData = owner ? owner->fighterData : nullptr;
    // The skill's own layer is included so that rays can meet other skills placed on it.
    targetMask = engine::LayerMask::Bit(gameObject().layer) | (owner ? owner->opMask : 0u) |
                 engine::LayerMask::GetMask({"MAP", "Stage"});
    endSkill = false;
    canBePause = true;
    _isPause = false;
    m_ActiveSkill = spawnData ? spawnData->ActiveSkill : true;
}

TEAM BaseSkill::GetTeam() const {
    const BaseCharacter* owner = m_Owner.Get();
    return owner ? owner->team : TEAM::BLUE;
}

BaseSkill::Contact BaseSkill::Classify(engine::BoxCollider2D* collider) const {
    Contact c;
    if (!collider) return c;
    engine::GameObject& g = collider->gameObject();
    // Tested before the tags, because a child of this skill may carry the skill or map tag itself.
    if (&g == &gameObject() || g.transform().IsChildOf(&transform())) {
        c.kind = ContactKind::SELF;
        return c;
    }
    if (g.CompareTag(MAP_TAG)) {
        c.kind = ContactKind::MAP;
        return c;
    }
    if (g.CompareTag(SKILL_TAG)) {
        c.skill = g.GetComponentInParent<BaseSkill>();
        // An object tagged as a skill but without a BaseSkill above it becomes OTHER, which stops
        // a RayMove.
        c.kind = c.skill ? ContactKind::SKILL : ContactKind::OTHER;
        return c;
    }
    if (const HitboxArea* area = g.GetComponent<HitboxArea>()) {
        // The area's explicit parent wins; the search up the hierarchy is only for areas that have
        // none set.
        BaseCharacter* f = area->parent ? area->parent.Get() : g.GetComponentInParent<BaseCharacter>();
        // A skill never hurts the fighter that fired it, whatever layers the scene puts the bodies on.
        if (f && f != m_Owner.Get()) {
            c.kind = ContactKind::FIGHTER;
            c.fighter = f;
        } else if (f) {
            c.kind = ContactKind::SELF;
        }
    }
    // A collider that matched nothing, or a hitbox with no fighter, keeps the kind a new Contact
    // starts with.
    return c;
}

bool BaseSkill::IsEnemyBlast(const BaseSkill* other) const {
    return other && other != this && other->skillType == KI_MOVE_TYPE::KI_BLAST &&
           other->GetTeam() != GetTeam();
}

void BaseSkill::Despawn(float delaySeconds) {
    engine::Engine& engine = engine::Engine::Current();
    // The owner's effect spawner takes the object back when there is one. Otherwise the pool is
    // asked, and if it answers false the object is destroyed after the same delay.
    if (BaseCharacter* owner = m_Owner.Get(); owner && owner->effectSpam) {
        if (delaySeconds > 0)
            owner->effectSpam->Despawn(&transform(), delaySeconds);
        else
            owner->effectSpam->DespawnPrefab(&transform());
        return;
    }
    if (!engine.Service<engine::PoolManager>().Despawn(&gameObject(), delaySeconds))
        engine::Object::Destroy(&gameObject(), delaySeconds);
}

void BaseSkill::SpawnHitFx(const std::string& prefab, engine::Vector3 position, float rotationDeg) {
    if (prefab.empty()) return;
    BaseCharacter* owner = m_Owner.Get();
    if (!owner || !owner->effectSpam) return;
    owner->effectSpam->SpawnPrefabAt(prefab, position, rotationDeg);
}

float BaseSkill::OwnerDamage() const {
    const BaseCharacter* owner = m_Owner.Get();
    return owner ? owner->damage_base.Get() : 0.0f;
}

void BaseSkill::OwnerSound(SoundIndex index) {
    if (BaseCharacter* owner = m_Owner.Get()) owner->PlaySound(index);
}

// Returns true when the full step was made and false when the skill ended, in which case this
// method leaves the position alone. It sets touched but never clears it, so the caller must start
// it at false; hitting the map does not set it.
bool BaseSkill::RayMove(engine::Vector3 step, const HitData* hitData, bool& touched) {
    const engine::Vector3 from = transform().position();
    const float length = step.Magnitude();
    // A zero step casts no ray and still returns true.
    if (length > 0) {
        engine::RaycastHit2D hits[MAX_CONTACTS];
        const int n = engine::Physics2D::RaycastNonAlloc({from.x, from.y}, {step.x, step.y}, length,
                                                         targetMask, hits, MAX_CONTACTS);
        // Hits are taken in the order the cast returned them, and the first one that is not passed
        // over decides the outcome.
        for (int i = 0; i < n; ++i) {
            const Contact c = Classify(hits[i].collider);
            switch (c.kind) {
            case ContactKind::SELF:
                continue;
            case ContactKind::MAP:
                GetDestroy();
                return false;
            case ContactKind::SKILL:
                if (IsEnemyBlast(c.skill)) {
                    touched = true;
                    // Opposing blasts cancel each other: both are ended, the other one first.
                    c.skill->GetDestroy();
                    GetDestroy();
                    return false;
                }
                continue; // own blasts, beams and balls: the beam or ball decides
            case ContactKind::FIGHTER:
                touched = true;
                // The blow lands before this skill is ended, and the position passed is the start
                // of the step. Without hit data the fighter is unhurt but the skill still ends.
                if (hitData) c.fighter->OnGetHit(hitData, from, transform().right(), OwnerDamage());
                GetDestroy();
                return false;
            case ContactKind::OTHER:
                touched = true;
                GetDestroy();
                return false;
            }
        }
    }
    transform().SetPosition(from + step);
    return true;
}

// Clamps the point to the upright box around the collider's corners. For a box from (2, 0) to (4,
// 3), a point at (1, 5) gives (2, 3), and a point inside gives itself. On a rotated collider the
// result can lie in that box yet outside the collider.
engine::Vector3 BaseSkill::ContactPoint(const engine::BoxCollider2D& collider, engine::Vector3 from) {
    engine::Vector2 corners[4];
    collider.GetWorldCorners(corners);
    engine::Vector2 lo = corners[0], hi = corners[0];
    for (const engine::Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {std::clamp(from.x, lo.x, hi.x), std::clamp(from.y, lo.y, hi.y), 0};
}

// The first entry with this index wins. The pointer leads into the shared definition, so it must
// not outlive it.
const HitData* BaseSkill::OwnerHitData(HitDataIndexName index) {
    if (!_ownerData) return nullptr;
    for (const HitData& h : _ownerData->hitDataList)
        if (h.index == index) return &h;
    return nullptr;
}

} // namespace vaeloria
