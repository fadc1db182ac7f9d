#pragma once
// The push wave that ends a special combo: stands where it was spawned and grinds the fighter inside its
// 500 x 70 box with maxHitNumber contact hits more than 0.15 s apart, then the end hit more than 0.1 s
// later (its animator then plays "END"). Its state destroys it.
#include "game/fighter/BaseSkill.h"

namespace engine {
class Animator;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiPush : public BaseSkill {
public:
    // The fields templates may set (KiPush.cpp).
    static void DeclareFields(engine::FieldBuilder<KiPush>& fields);
    static constexpr float BOX_LENGTH = 500; // units along the wave's right axis
    static constexpr float BOX_HEIGHT = 70;
    static constexpr float FX_BACK = 10; // units the contact sparks sit back towards the wave

    int maxHitNumber = 3; // template data

    // Per shot.
    const HitData* hitNormalData = nullptr;
    const HitData* hitEndData = nullptr;
    int hitTime = 0;
    float lastHitTime = 0;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override;
    void _Update() override;
    void OnPauseGame(bool isPause) override;

private:
    engine::Animator* Anim();
    engine::Animator* _anim = nullptr;
    bool _animLooked = false;
};

} // namespace vaeloria
