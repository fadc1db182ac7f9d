#pragma once
// Every projectile, beam and special-skill object of a battle. A pooled template instance that a fighter
// state takes through the fighter's effect spawner, places, and initialises with InitSkill; from then on it
// moves, tests for contact, hurts the fighter it touches only through that fighter's OnGetHit, and returns
// itself to the pool. Pause-aware through BaseObject: while the battle is paused _Update is skipped.
//
// Scene conventions the contact tests rely on: stage colliders are tagged "MAP" (layer "MAP" or "Stage"),
// skill colliders are tagged "KI_MOVE" with the BaseSkill on the collider's object or a parent, and a
// fighter's hurt area carries a HitboxArea naming the fighter.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/FighterEnums.h"
#include "game/fighter/KI_MOVE_TYPE.h"
#include "game/frame/GameEnums.h"
#include "game/fx/BaseObject.h"

namespace engine {
class BoxCollider2D;
}

namespace vaeloria {

class BaseCharacter;

class BaseSkill : public BaseObject {
public:
    static constexpr const char* SKILL_TAG = "KI_MOVE";
    static constexpr const char* MAP_TAG = "MAP";

    KI_MOVE_TYPE skillType = KI_MOVE_TYPE::KI_BLAST; // template data
    bool endSkill = false;                           // finished: the per-frame work stops
    uint32_t targetMask = 0;                         // layers the contact tests see
    engine::Ref<BaseCharacter> m_Owner;              // the fighter that fired it
    bool m_ActiveSkill = true;                       // released (moving / hitting)

    bool IsActivedSkill() const { return m_ActiveSkill; }

    // The spawn contract: owner, target mask (own layer + owner's opMask + the stage layer), per-shot flags,
    // release flag from the data (true without data). Kinds extend it and reset all their per-shot fields.
    virtual void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData);
    virtual void OnActiveSkill(bool isActive) { m_ActiveSkill = isActive; }
    virtual bool CanHitOppenent() { return false; }
    // Ends the skill and returns it to the pool (each kind despawns itself; the base does nothing).
    virtual void GetDestroy() {}
    // Kept for the kinds' common shape; no kind needs them.
    virtual void StartBeamFight(BaseSkill* /*opUltimateSkill*/, engine::Vector3 /*fightPoint*/) {}
    virtual int GetSkillPower() { return 0; }
    virtual void SetPowerFightResult(bool /*isWin*/) {}
    virtual engine::Vector3 GetBeamEndPoint() { return {}; }
    // A special projectile struck this beam / this ball.
    virtual void SpecialHitBeam() {}
    virtual void SpecialHitSpecial() {}
    // Beam struggle: one push of the owner; the opposing beam's current speed.
    virtual void OwnerPushSpeed(float /*speed*/) {}
    virtual void OppenentPushSpeed(float /*speed*/) {}

    TEAM GetTeam() const;

protected:
    // What a collider found by a contact test is, by the scene conventions above.
    enum class ContactKind { SELF, MAP, SKILL, FIGHTER, OTHER };
    struct Contact {
        ContactKind kind = ContactKind::OTHER;
        BaseSkill* skill = nullptr;       // kind SKILL
        BaseCharacter* fighter = nullptr; // kind FIGHTER
    };
    Contact Classify(engine::BoxCollider2D* collider) const;
    // An enemy ki blast: destroyed on contact by blasts, balls and beams.
    bool IsEnemyBlast(const BaseSkill* other) const;

    // Back to the pool through the owner's spawner (or straight to the pool when the owner is gone).
    void Despawn(float delaySeconds = 0);
    // Hit effect at a world point through the owner's spawner (tinted with the owner's colour).
    void SpawnHitFx(const std::string& prefab, engine::Vector3 position, float rotationDeg = 0);
    // The owner's damage_base, 0 when the owner is gone.
    float OwnerDamage() const;
    void OwnerSound(SoundIndex index);
    // The ki-blast move shared by the blasts: a ray along this frame's step against targetMask, the contact
    // rules applied to what it finds, then the step taken. Returns false when the skill ended on a contact
    // (it is back in the pool). Sets `touched` for contacts that end the flight.
    bool RayMove(engine::Vector3 step, const HitData* hitData, bool& touched);
    // A point of `collider`'s world box nearest to `from` (the contact point of an overlap test), z 0.
    static engine::Vector3 ContactPoint(const engine::BoxCollider2D& collider, engine::Vector3 from);

    // An entry of the owner's hit list, kept valid for the skill's life even if the owner changes its
    // definition (a transformation) mid-flight: the skill holds the definition it read it from.
    const HitData* OwnerHitData(HitDataIndexName index);

    static constexpr int MAX_CONTACTS = 16; // per query; a battle holds two fighters and a few skills
    engine::BoxCollider2D* _overlaps[MAX_CONTACTS] = {};

private:
    std::shared_ptr<const CharacterInfo> _ownerData;
};

} // namespace vaeloria
