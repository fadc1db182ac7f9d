#pragma once
// The charged special blast: grows from startScale to endScale over scaleTime as it charges, waits until its
// state releases it (OnActiveSkill(true) re-aims it at the opponent), then flies and hits as a ki blast with
// the owner's hit entry `hitDataName`.
#include "engine/tween/TweenHandle.h"
#include "game/fighter/BaseSkill.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiBlastSpecial : public BaseSkill {
public:
    // The fields templates may set (KiBlastSpecial.cpp).
    static void DeclareFields(engine::FieldBuilder<KiBlastSpecial>& fields);
    float moveSpeed = 500; // units/s
    float currentSpd = 500;
    float lifeTime = 5;      // seconds of flight
    float startScale = 0.1f; // scale while charging starts here...
    float endScale = 1;      // ...and ends here
    float scaleTime = 1;     // seconds
    HitDataIndexName hitDataName = HitDataIndexName::SPECIAL_SKILL_NORMAL; // template data

    // Per shot.
    const HitData* hitData = nullptr;
    float runTime = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void OnActiveSkill(bool isActive) override;
    void GetDestroy() override;
    void _Update() override;
    void OnDespawned() override;

private:
    void AimAtOpponent();
    bool _touched = false;
    engine::TweenHandle _grow;
};

} // namespace vaeloria
