#pragma once
// A spinning disc: grows from startScale to endScale at its spawn (quintic) and always hovers first, for
// activeTime seconds of its own; then it curves in on where the opponent stood at the spawn (the heading
// turned off the bearing by `angle`, which falls to 0 by a step growing 0.5 every frame) and flies through
// the stage. On a fighter it cuts twice: a light cut (slowed to 40 units/s), then the heavy cut 0.07 s
// later, and flies on at full speed. After lifeTime it turns back at the opponent once (one more heavy
// cut), and it vanishes at twice lifeTime.
#include "engine/core/Math.h"
#include "game/skills/SpecialProjectile.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class Spindara : public SpecialProjectile {
public:
    static void DeclareFields(engine::FieldBuilder<Spindara>& fields);
    static constexpr float CUT_SPEED = 40;       // units/s after the light cut
    static constexpr float FIRST_GAP = 0.1f;     // seconds, more than this before the light cut
    static constexpr float HEAVY_GAP = 0.07f;    // seconds, more than this before a heavy cut
    static constexpr float ARRIVE_DISTANCE = 10; // units from the aim point that end the curve
    static constexpr float START_ANGLE = 30;     // degrees
    static constexpr float ANGLE_STEP = 0.5f;    // degrees added to the step every frame

    // Template data.
    float moveSpeed = 1;  // units/s
    float lifeTime = 5;   // seconds of flight before it comes back
    float activeTime = 5; // seconds it hovers first
    float startScale = 0.1f, endScale = 1, scaleTime = 1;

    // Per shot.
    float runTime = 0;
    float currentSpeed = 0;
    float lastHitTime = 0;
    int hitTime = 0;
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;
    bool checkHitFlag = true;
    bool flagBumerang = false; // it has turned back
    engine::Vector3 target_posi, origin_right;
    float move_amount = 0;
    bool arrived = false;
    float arg_amount = 0;
    float angle = START_ANGLE;
    float arg_step = 0;
    engine::Vector3 curr_direct;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;

private:
    void Curve();
    bool TestContacts(); // false: the disc stopped
};

} // namespace vaeloria
