#pragma once
// KI_BLAST_STATE, shared by both sides: one shot of ki from alternating hands. The muzzle flash and the
// blast leave at their data's times, aimed at the opponent; the blast curves in from a whole-degree arc
// drawn from -5 to 4. The twins decide what a refusal shows and what follows the end time.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class KiBlastState : public BasicState {
public:
    static constexpr int ARC_MIN = -5; // degrees, inclusive
    static constexpr int ARC_MAX = 5;  // degrees, exclusive

    static constexpr int PARTICLE_PRELOAD = 3, PROJECTILE_PRELOAD = 5, POOL_LIMIT = 10;
    // A muzzle flash that does not return itself is returned after this long (the state keeps no hold of it).
    static constexpr float PARTICLE_MAX_SECONDS = 2.0f;

    bool isLeftHand = false; // the next blast's hand; flips on every exit
    float _runStateTime = 0;
    KiBlastSkillData stateData;
    bool isSpawnParticle = false;
    bool isSpawnProjectile = false;
    const HitData* hitData = nullptr; // the fighter's KI_BLAST entry (its sound), null when missing
    float lastArc = 0;                // the arc handed to the last blast, degrees

    void LoadConfigData() override;
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit KiBlastState(FighterControl* parent) : BasicState(StateID::KI_BLAST_STATE), _parent(parent) {}
    // Ki is short: what the side shows before the refusal.
    virtual void OnShortOfKi() {}

    FighterControl* _parent;

private:
    SpawnSkillData _spawnData; // reused for every shot
};

} // namespace vaeloria
