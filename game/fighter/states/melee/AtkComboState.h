#pragma once
// One step of the four-blow melee combo (ATTACK_COMBO_0_STATE .. ATTACK_COMBO_3_STATE): the lunge toward
// the opponent, the landed/blocked flags its blows report, and the ki for a landed blow on exit. The player
// and NPC twins decide when and how the next step follows.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class AtkComboState : public BasicState {
public:
    // `id` is one of the four combo identifiers.
    AtkComboState(StateID id, FighterControl* parent);

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    // An AtkStateParam from a landed or blocked blow; anything else (a clip event's refresh) is ignored.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

    int Step() const { return int(_stateID) - int(StateID::ATTACK_COMBO_0_STATE); } // 0..3
    bool IsLastStep() const { return Step() >= 3; }
    StateID NextStep() const { return StateID(int(_stateID) + 1); } // only for steps 0..2

    float _runStateTime = 0; // seconds in this step
    AtkStateData stateData;
    PushData movePushData;
    float _atkSpeed = 0; // units/s of the lunge, decaying linearly
    bool _isHitOP = false;
    bool _isHitBlock = false;
    engine::Vector2 _atkDirection;

protected:
    // The fighter's AtkDelay: how long a step runs before anything may follow it.
    float AtkDelay() const;
    // The next step as the data asks (direct, after a teleport, or after the strong-attack opener), with the
    // teleport-attack counter reset when step 3 is reached. Returns true when the state changed.
    bool NextAttack();

    FighterControl* _parent;
};

} // namespace vaeloria
