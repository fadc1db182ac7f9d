#pragma once
// KI_BEAM_STATE, shared by both sides: a charge (with a cinematic cut-in when the data asks for `focus`),
// then the beam, aimed where the opponent stood when the charge began. The beam reports back through
// RefreshState (UltimateSkillStateParam): a struggle begins, the beam ends, the struggle is lost or drawn.
// While a struggle runs only those messages end the state; pushes feed the beam's speed.
//
// Timeline of one use, in the state's own seconds: prepare effects at their times | camera released
// CAMERA_LEAD before the charge end | charge end: the active clip, the kept prepare effects go back |
// the beam at its release time | idle at endTime unless struggling.
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class BaseSkill;
class FighterControl;

class KiBeamState : public BasicState {
public:
    static constexpr float CAMERA_LEAD = 0.2f; // seconds before the charge end the cut-in lets go
    static constexpr int PREPARE_PRELOAD = 1, PREPARE_LIMIT = 5, BEAM_PRELOAD = 1, BEAM_LIMIT = 1;

    float _runStateTime = 0;
    KiBeamSkillData stateData;
    std::vector<engine::Ref<engine::Transform>> prepareFxSpawn; // kept prepare effects (not auto-destroyed)
    bool isChargeEnd = false;
    bool isSpawnProjectile = false;
    int spawnPrepareFxIndex = 0; // prepare effects spawned so far, in list order
    bool isReleaseCamera = false;
    float cameraReleaseTime = 0;
    engine::Vector3 m_AtkDirection;    // where the beam and its prepare effects point
    bool m_IsHitOtherUltimate = false; // a beam struggle is running
    engine::Ref<BaseSkill> m_UltimateSkill;
    bool DeSpawning = false; // the kept prepare effects went back at the charge end

    void LoadConfigData() override;
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    // Only the beam's UltimateSkillStateParam means anything; null or any other argument is ignored.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

    // The charge end and the beam's release, in seconds into the state.
    virtual float ChargeTime() const { return stateData.chargeEnergyTime; }
    virtual float ActiveTime() const { return stateData.projectile.timeCreate; }

protected:
    // `struggleCues`: the struggle sound and the push button belong to this side (the player's).
    KiBeamState(FighterControl* parent, bool struggleCues);

    virtual void OnShortOfKi() {}
    // On entry, before anything reads ChargeTime / ActiveTime.
    virtual void PrepareTimes() {}
    virtual void OnChargeEnd() {}
    // Once per frame while the beam exists: this side's pushes of its beam.
    virtual void Push(BaseSkill& beam, float dt) = 0;
    // The end time passed with no struggle running.
    virtual void EndAtEndTime() = 0;
    // The fighter's push strength (its power row's KiForce), 0 without a row.
    float KiForce() const;

    FighterControl* _parent;

private:
    void ReturnPrepareFx();
    void LoseStruggle();
    bool _struggleCues;
    bool _warnedNoSkill = false;
};

} // namespace vaeloria
