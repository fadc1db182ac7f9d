#pragma once
// What the special projectiles share (the balls EnergyBall, DarkBall, Orbiloop, SelfDestruction and the
// strikes DragonPunch, EnergyShot, Spindara, KiGhostSpecial): the contact box of their own collider, the
// common reactions to other skills, the aims, the frozen animator while the battle is paused, and a
// destroy 1 s after striking a beam or a ball. Each kind keeps its own per-shot fields.
#include "engine/tween/TweenHandle.h"
#include "game/fighter/BaseSkill.h"

namespace engine {
class Animator;
}

namespace vaeloria {

class SpecialProjectile : public BaseSkill {
public:
    static constexpr float STRUCK_LINGER = 1.0f; // seconds a projectile stays after striking a beam or ball
    static constexpr float NORMAL_GAP = 0.15f;   // seconds, more than this between normal hits

    SpecialProjectile();
    void OnPauseGame(bool isPause) override;
    void OnDespawned() override;

protected:
    enum class SkillReaction { NONE, BLAST_DESTROYED, STRUCK };
    // An enemy ki blast is destroyed (this one goes on). A beam of either team gets SpecialHitBeam and an
    // enemy ball SpecialHitSpecial; this one then stops (endSkill) and its destroy runs STRUCK_LINGER later.
    // Own blasts and own balls are ignored: the projectiles of one volley start side by side.
    SkillReaction ReactToSkill(BaseSkill& other);
    // An overlap box of the collider's size (times the collider's world scale when `scaled`), centred at
    // `centre` and turned by this object's z angle, against targetMask; results in _overlaps.
    int OverlapOwnBox(engine::Vector2 centre, bool scaled);
    // Right axis to the unit 3D direction toward the opponent (zero when closer than 0.00001).
    void AimAtOpponent();
    // Facing-aware aim: mirrored art (x scale -1) when the owner faces left, so the artwork still points at
    // the opponent. Returns the direction of travel (unit, toward the opponent).
    engine::Vector3 FacingAim();
    // Unit direction from this object to `f` (zero when they coincide).
    engine::Vector3 DirectionTo(const BaseCharacter& f) const;
    // Where the projectiles aim: the centre of the fighter's hurt box, its root (the feet) when it has none.
    // Aimed at the feet, a projectile fired from above the ground would meet the ground before the fighter.
    static engine::Vector3 AimPoint(const BaseCharacter& f);
    engine::Vector3 DirectionToAim(const BaseCharacter& f) const;
    // A ball grinding a fighter it touches. Once `dealt` has reached `wanted`: the end hit (pushed away from
    // the ball at `p`), the explosion sound and the despawn, ENDED. Otherwise, when more than `gap` seconds
    // passed since `lastTime`: one normal hit, counted, HIT. NONE in between.
    enum class GrindResult { NONE, HIT, ENDED };
    GrindResult GrindFighter(BaseCharacter& fighter, engine::Vector3 at, engine::Vector3 p, int wanted,
                             int& dealt, float& lastTime, float gap, const HitData* normal,
                             const HitData* end);
    // Ages a ball in flight by this frame; past `lifeTime` it ends (endSkill) and goes back to the pool.
    // True while it lives on.
    bool LiveOn(float& runTime, float lifeTime);
    engine::BoxCollider2D* Box();
    engine::Animator* Anim();
    // Kinds whose template names an animation state play it through this (nothing without an animator).
    void PlayState(const std::string& state);

    bool _struck = false;       // a beam or ball was struck: the destroy is pending
    engine::TweenHandle _tween; // the kind's scale tween (growth, swell); killed when taken back

private:
    engine::BoxCollider2D* _box = nullptr;
    engine::Animator* _anim = nullptr;
    bool _boxLooked = false, _animLooked = false;
};

} // namespace vaeloria
