#include "game/fighter/states/melee/NPCBlockState.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

void NPCBlockState::EnterState(StateParamPtr) {
    _parent->PlaySound(SoundIndex::JUMP);
    _parent->PlayAnimation(AnimationIndex::BLOCK);
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>())
        blockTime = std::max(blockTime, bot->blockTime);
}

void NPCBlockState::RefreshState(StateParamPtr) {
    _parent->ForceFacingEnemy();
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->BlockStateThinking();
        // The bot may have answered the blow by leaving the guard: its time is then not this block's.
        if (_parent->currentState == this) blockTime = std::max(blockTime, bot->blockTime);
    }
}

void NPCBlockState::ExcuseState() {
    blockTime -= engine::Time::deltaTime;
}

void NPCBlockState::CheckNextState() {
    if (blockTime >= 0) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

void NPCBlockState::ExitState() {
    // A guard broken early must not hand its unspent time to the next one.
    blockTime = 0;
}

} // namespace vaeloria
