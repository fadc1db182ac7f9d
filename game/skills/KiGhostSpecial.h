#pragma once
// A ki ghost: aimed facing-aware at its spawn, it waits until released; released, it plays its "active"
// animation, aims again 0.2 s later and rushes in, accelerating by acc units/s every second, along a ray of
// each frame's step: the stage ends it, an enemy ki blast ends both, other skills are ignored, a fighter
// takes the end hit and the ghost is gone. The spark it leaves shows where it touched something.
#include "engine/core/Math.h"
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiGhostSpecial : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<KiGhostSpecial>& fields);
    static constexpr const char* ACTIVE_ANIM = "active";
    static constexpr float WAKE_DELAY = 0.2f; // seconds from the release to the rush

    // Template data.
    float moveSpeed = 500; // units/s at the start of the rush
    float acc = 10;        // units/s gained every second
    float lifeTime = 5;    // seconds of flight

    // Per shot.
    float runTime = 0;
    float currentSpd = 500;
    engine::Vector3 moveDirection;
    bool m_IsCollider = false; // it touched something: its spark shows when it goes
    const HitData* m_HitData = nullptr;

    KiGhostSpecial();
    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void OnActiveSkill(bool isActive) override;
    void GetDestroy() override;
    void _Update() override;
    void OnDespawned() override;

private:
    void Wake();
    bool _waking = false;
};

} // namespace vaeloria
