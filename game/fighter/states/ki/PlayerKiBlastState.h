#pragma once
// The player's ki blast: refused with the sounding low-ki warning; back to idle at the end time.
#include "game/fighter/states/ki/KiBlastState.h"

namespace vaeloria {

class PlayerControl;

class PlayerKiBlastState : public KiBlastState {
public:
    explicit PlayerKiBlastState(PlayerControl* parent);
    void CheckNextState() override;

protected:
    void OnShortOfKi() override;
};

} // namespace vaeloria
