#pragma once
// SPECIAL_COMBO_BEGIN, shared by both sides: the opener of the special combo of a fighter whose
// SpecialSkillType is Combo. It rushes at the opponent at 500 units/s (bending toward a height gap) until
// within 30 units, or, for a teleporting fighter, appears beside the opponent after 0.5 s whatever the
// distance; then the first blow. A contact on the way (a refresh) enters the queued state; with nothing
// queued it goes on to the first blow, since the opener has reached the opponent.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class SpecialComboBeginState : public BasicState {
public:
    static constexpr float TELEPORT_DELAY = 0.5f; // seconds before a teleporting opener arrives
    static constexpr float ARRIVE_DISTANCE = 30;  // units between the roots that end the rush
    static constexpr float HEIGHT_BAND = 2.0f;    // units of height gap before the rush bends
    static constexpr float HEIGHT_DRIFT = 0.2f;   // added to the direction's y outside the band

    float _pushSpeed = 500; // units/s of the rush
    bool _isToEnemy = false;
    bool _isHitOP = false;
    bool _teleport = false;
    SpecialComboBeginData stateData; // empty unless the fighter's special is Combo
    bool _isDashed = false;
    float _runStateTime = 0;

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

protected:
    explicit SpecialComboBeginState(FighterControl* parent)
        : BasicState(StateID::SPECIAL_COMBO_BEGIN), _parent(parent) {}
    bool IsCombo() const;

    FighterControl* _parent;
};

} // namespace vaeloria
