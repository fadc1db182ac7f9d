#pragma once
// A fist-shaped strike: aimed facing-aware (mirrored when its owner faces left, still flying at the
// opponent), it waits until released, flies at its speed through the stage and hits the fighter it touches
// four times more than 0.15 s apart (slowed to 100 units/s), then the end hit on the next contact; then it
// flies on at full speed and hits nothing more until its lifetime ends. EnergyShot is the same strike that
// vanishes on its end hit.
#include "engine/core/Math.h"
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class DragonPunch : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<DragonPunch>& fields);
    static constexpr int NORMAL_HITS = 4;
    static constexpr float GRIND_SPEED = 100; // units/s while its hits run

    // Template data.
    float moveSpeed = 1; // units/s
    float lifeTime = 5;  // seconds of flight

    // Per shot.
    float runTime = 0;
    float currentSpeed = 0;
    engine::Vector3 moveDirection;
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;
    float lastHitTime = 0;
    int hitTime = 0;
    bool checkHitFlag = true;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;

protected:
    // After the end hit: true when the strike is gone (EnergyShot).
    virtual bool EndsOnLastHit() const { return false; }

private:
    bool TestContacts(); // false: the strike is gone
};

} // namespace vaeloria
