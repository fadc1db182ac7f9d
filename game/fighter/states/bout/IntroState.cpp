/*
 * Runs the entrance on a timer: ExcuseState adds up frame time and sets isEnd, which
 * CheckNextState waits for before reporting ready. LoadConfigData must run first, since it
 * supplies both time limits.
 */
#include "game/fighter/states/bout/IntroState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"

namespace vaeloria {

void IntroState::LoadConfigData() {
    intro_data = _parent->fighterData->introData;
}

void IntroState::EnterState(StateParamPtr) {
    _runTime = 0;
    _shadowActive = false;
    _parent->PlayAnimation(AnimationIndex::INTRO);
}

void IntroState::ExcuseState() {
    if (!_shadowActive && _runTime >= intro_data.shadow_active_time) {
        _shadowActive = true;
        _parent->isActiveShadow = true;
    }
    if (_runTime < intro_data.intro_time) {
        _runTime += engine::Time::deltaTime;
    } else {
        isEnd = true;
    }
}

void IntroState::CheckNextState() {
    // isEnd stays true on later updates, so _readyFight keeps StartFight from being called again.
    if (!isEnd || _readyFight) return;
    _readyFight = true;
    _parent->readyFight = true;
    BattleContext::Current().StartFight();
}

} // namespace vaeloria
