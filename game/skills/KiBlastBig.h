#pragma once
// The big ki ball: flies at the opponent, tests an overlap box the size of its collider each frame, grinds a
// fighter with four normal hits more than 0.15 s apart (slowed to 30 units/s) and explodes with the end hit
// more than 0.1 s after the fourth. A beam or ball it meets is told (SpecialHitBeam / SpecialHitSpecial);
// the ball then stops where it is and leaves 1 s later.
#include "game/fighter/BaseSkill.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiBlastBig : public BaseSkill {
public:
    // The fields templates may set (KiBlastBig.cpp).
    static void DeclareFields(engine::FieldBuilder<KiBlastBig>& fields);
    static constexpr int NORMAL_HITS = 4;
    static constexpr float GRIND_SPEED = 30;     // units/s once it hits
    static constexpr float NORMAL_GAP = 0.15f;   // seconds, more than this between normal hits
    static constexpr float END_GAP = 0.1f;       // seconds, more than this before the end hit
    static constexpr float STRUCK_LINGER = 1.0f; // seconds a ball stays after striking a beam or ball

    float moveSpeed = 500; // units/s
    float lifeTime = 5;    // seconds

    // Per shot.
    float currentSpd = 500;
    float runTime = 0;
    float lastHitTime = 0; // game time of the last hit
    int hitTime = 0;       // hits dealt
    const HitData* hitNormal = nullptr;
    const HitData* hitEnd = nullptr;

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void GetDestroy() override; // despawns; callers set endSkill
    void _Update() override;

private:
    // Runs the contact test; false when the ball ended (or stopped) on a contact.
    bool TestContacts();
    engine::BoxCollider2D* _box = nullptr; // its own collider, found on first use
};

} // namespace vaeloria
