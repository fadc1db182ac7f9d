#pragma once
// SPECIAL_COMBO_0, shared by both sides: the first blow of the special combo, a short lunge on the push row
// NORMAL_ATTACK. The clip's blows report through the hit path (AtkStateParam); at combo0Time the finisher
// follows when a blow landed, else the combo ends in idle.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class SpecialCombo0State : public BasicState {
public:
    float _runStateTime = 0;
    PushData movePushData;
    float _moveSpeed = 0; // units/s, decaying linearly
    engine::Vector2 _moveDirection;
    SpecialComboBeginData stateData; // empty unless the fighter's special is Combo
    bool _isHitOP = false;

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    // An AtkStateParam (the hit report); anything else is ignored.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    explicit SpecialCombo0State(FighterControl* parent)
        : BasicState(StateID::SPECIAL_COMBO_0), _parent(parent) {}
    // The blow missed and the combo ends in idle.
    virtual void OnMissed() {}

    FighterControl* _parent;
};

} // namespace vaeloria
