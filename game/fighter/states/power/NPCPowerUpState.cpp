/*
 * Runs the power-up on a timer: the charge pose first, then the aura and the new power row in one
 * step, then the bot's decision. LevelUp sets isActiveCharge, which keeps that step from
 * repeating.
 */
#include "game/fighter/states/power/NPCPowerUpState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCPowerUpState::NPCPowerUpState(NpcControl* parent) : PowerUpState(parent), _parent(parent) {}

bool NPCPowerUpState::CanEnterState() {
    return _parent->canPowerUp && _parent->addKiVol >= Data().powerUpNeedKi;
}

void NPCPowerUpState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::CHARGE);
    isActiveCharge = false;
    _runStateTime = 0;
}

void NPCPowerUpState::ExcuseState() {
    // With a wait time of 1.0 s this fires on the first frame whose timer is above 0.8 s.
    if (!isActiveCharge && _runStateTime > Data().powerupWaitTime - AURA_LEAD) {
        ShowAura(true);
        LevelUp();
    }
    _runStateTime += engine::Time::deltaTime;
}

void NPCPowerUpState::CheckNextState() {
    if (_runStateTime <= Data().powerupEndTime) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndPowerUpThinging();
    } else {
        // Without a FighterBrain nobody would choose a successor, so idle ends the state.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
