#include "game/fighter/states/ki/PlayerKiBeamState.h"

#include "game/fighter/BaseSkill.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerKiBeamState::PlayerKiBeamState(PlayerControl* parent) : KiBeamState(parent, true), _parent(parent) {}

void PlayerKiBeamState::OnShortOfKi() {
    BattleContext::Current().WarnLowKi(false);
}

void PlayerKiBeamState::Push(BaseSkill& beam, float) {
    // Pushes count before the struggle too: an early tap already speeds the beam.
    if (_parent->inputCtr && _parent->inputCtr->pushki) beam.OwnerPushSpeed(KiForce());
}

void PlayerKiBeamState::EndAtEndTime() {
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
