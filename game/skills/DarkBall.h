#pragma once
// A dark ball: grows from chargeActiveScale to chargeEndScale at its spawn (quintic), waits until released
// and flies at its speed; on its first touch of a fighter it swells to ArrivedScale and grinds through
// hitTime normal hits more than 0.15 s apart (slowed to 10 units/s), then the end hit at once. Its contact
// box grows with it. The stage stops it with the same swell; a beam or ball it strikes stops it, and it
// swells away 1 s later.
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class DarkBall : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<DarkBall>& fields);
    static constexpr float GRIND_SPEED = 10; // units/s while its hits run

    // Template data.
    float chargeActiveScale = 0.1f, chargeEndScale = 1, chargeScaleTime = 1;
    float ArrivedScale = 1.5f, ArrivedScaleTime = 0.3f;
    int hitTime = 8;     // normal hits before the end hit
    float moveSpeed = 1; // units/s
    float lifeTime = 5;  // seconds of flight

    // Per shot.
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;
    int _hitTime = 0; // normal hits dealt
    bool isArrived = false;
    float lastHitTime = 0;
    float runTime = 0;
    float currentSpeed = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override; // the swell, then back to the pool
    void _Update() override;

private:
    bool TestContacts(); // false: stop testing
    void Swell(bool thenDespawn);
};

} // namespace vaeloria
