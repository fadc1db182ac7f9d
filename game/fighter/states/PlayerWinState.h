#pragma once
// The player won: the result is a win.
#include "game/fighter/states/WinStateBase.h"

namespace vaeloria {

class PlayerControl;

class PlayerWinState : public WinStateBase {
public:
    explicit PlayerWinState(PlayerControl* parent);

protected:
    void RecordResult() override;
};

} // namespace vaeloria
