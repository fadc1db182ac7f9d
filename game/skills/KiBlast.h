#pragma once
// The ki blast: flies at moveSpeed along its right axis, optionally curving in towards the point where the
// opponent stood at launch (arc_height degrees off the bearing, easing to 0 by a growing step each frame),
// and ends on its first contact, on the stage, on an enemy blast, or after lifeTime seconds.
#include "game/fighter/BaseSkill.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiBlast : public BaseSkill {
public:
    // The fields templates may set (KiBlast.cpp).
    static void DeclareFields(engine::FieldBuilder<KiBlast>& fields);
    static constexpr float ARRIVE_DISTANCE = 10; // units: closer than this the curve gives up

    float moveSpeed = 500; // units/s
    float lifeTime = 5;    // seconds

    // Per shot (InitSkill resets them all).
    const HitData* hitData = nullptr;
    float runTime = 0;
    engine::Vector3 target_posi;  // the opponent's position at launch
    engine::Vector3 origin_right; // the launch direction
    float arg_step = 0;           // degrees; grows by 0.5 each curving frame
    bool arrived = false;
    float angle = 0; // degrees still off the bearing

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;
    void OnDespawned() override;

private:
    bool _touched = false; // a contact ended the flight: the hit effect shows on despawn
};

} // namespace vaeloria
