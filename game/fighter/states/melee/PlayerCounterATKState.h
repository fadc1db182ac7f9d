#pragma once
// The player's counter attack: after the last strike the fighter goes idle.
#include "game/fighter/states/melee/CounterATKState.h"

namespace vaeloria {

class PlayerControl;

class PlayerCounterATKState : public CounterATKState {
public:
    PlayerCounterATKState(StateID id, PlayerControl* parent);

protected:
    void OnFinished() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
