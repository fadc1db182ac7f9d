#include "game/fighter/states/ki/PlayerKiBlastState.h"

#include "game/battle/InGameGUI.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerKiBlastState::PlayerKiBlastState(PlayerControl* parent) : KiBlastState(parent) {}

void PlayerKiBlastState::OnShortOfKi() {
    InGameGUI::I()->warning_mana(true);
}

void PlayerKiBlastState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
