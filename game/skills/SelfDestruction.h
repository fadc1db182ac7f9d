#pragma once
// An explosion zone around its caster: grows from chargeActiveScale to normal_scale at its spawn (quintic)
// and stays where it is. A fighter inside takes hitTime normal hits at least hitStepTime apart, then the end
// hit (the owner's hit entry hitIndex) at once. One that touches nobody still goes off at life_time: the
// sound and the end effect, without damage. A beam or ball it strikes stops it, and it goes 1 s later.
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class SelfDestruction : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<SelfDestruction>& fields);
    // Template data.
    int hitIndex = int(HitDataIndexName::SPECIAL_SKILL_END);
    float chargeActiveScale = 0.1f, normal_scale = 1, scale_time = 0.5f;
    float life_time = 2;       // seconds until it goes off by itself
    int hitTime = 3;           // normal hits before the end hit
    float hitStepTime = 0.15f; // seconds, more than this between normal hits

    // Per shot.
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;
    int _hitTime = 0;
    float lastHitTime = 0;
    float runTime = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;

private:
    bool TestContacts(); // false: stop testing
};

} // namespace vaeloria
