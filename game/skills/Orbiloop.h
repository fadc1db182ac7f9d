#pragma once
// A ring: plays its start animation at its spawn, waits until released (flying along where its owner faced
// at the spawn, re-aimed at the opponent on its first released frame), nearly stops on the fighter it
// touches (5 units/s, the end animation) and traps it with hitTime normal hits more than 0.15 s apart, then
// the end hit at once. The stage takes it at once; a beam or ball it strikes stops it, and it goes 1 s later.
#include <string>

#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class Orbiloop : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<Orbiloop>& fields);
    static constexpr float TRAP_SPEED = 5; // units/s while its hits run

    // Template data.
    int hitTime = 8; // normal hits before the end hit
    std::string startAnim, endAnim;
    float moveSpeed = 1; // units/s
    float lifeTime = 5;  // seconds of flight

    // Per shot.
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;
    int _hitTime = 0;
    bool isArrived = false; // a fighter has been touched
    bool isActived = false; // the first released frame has passed
    float lastHitTime = 0;
    float runTime = 0;
    float currentSpeed = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;

private:
    bool TestContacts(); // false: stop testing
};

} // namespace vaeloria
