#pragma once
// The player won: the result is a win.
#include "game/fighter/states/bout/WinState.h"

namespace vaeloria {

class PlayerControl;

class PlayerWinState : public WinState {
public:
    explicit PlayerWinState(PlayerControl* parent);

protected:
    void RecordResult() override;
};

} // namespace vaeloria
