/*
 * Gives the shared ki blast its player side: a refusal for lack of ki warns the player, and the
 * state still runs at exactly the end time, leaving only past it.
 */
#include "game/fighter/states/ki/PlayerKiBlastState.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerKiBlastState::PlayerKiBlastState(PlayerControl* parent) : KiBlastState(parent) {}

void PlayerKiBlastState::OnShortOfKi() {
    BattleContext::Current().WarnLowKi(true);
}

void PlayerKiBlastState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
