#pragma once
// An energy ball: grows from startScale to endScale at its spawn (quintic), waits until released, flies at
// its speed and grinds the fighter it touches with four normal hits more than 0.15 s apart (slowed to
// 100 units/s), then swells to explosionScale in explosionScaleTime and explodes with the end hit. The
// stage makes it swell and vanish; a beam or ball it strikes stops it, and it goes 1 s later.
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class EnergyBall : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<EnergyBall>& fields);
    static constexpr int NORMAL_HITS = 4;
    static constexpr float GRIND_SPEED = 100; // units/s while its hits run

    // Template data.
    float startScale = 0.1f, endScale = 1, scaleTime = 1;
    float explosionScale = 1.5f, explosionScaleTime = 0.3f;
    float moveSpeed = 1; // units/s
    float lifeTime = 5;  // seconds of flight

    // Per shot.
    const HitData* hitNormalData = nullptr;
    const HitData* hitEndData = nullptr;
    float lastHitTime = 0;
    int hitTime = 0; // normal hits dealt
    float runTime = 0;
    float currentSpeed = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override; // the swell, then back to the pool
    void _Update() override;

private:
    bool TestContacts(); // false: stop testing
    void Explode(BaseCharacter& victim, engine::Vector3 at);
};

} // namespace vaeloria
