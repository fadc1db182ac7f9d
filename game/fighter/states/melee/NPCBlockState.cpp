#include "game/fighter/states/melee/NPCBlockState.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/ai/BOTControl.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

void NPCBlockState::EnterState(StateParamPtr) {
    _parent->PlaySound(SoundIndex::JUMP);
    _parent->PlayAnimation(AnimationIndex::BLOCK);
    if (BOTControl* bot = _parent->botControl.Get()) blockTime = std::max(blockTime, bot->blockTime);
}

void NPCBlockState::RefreshState(StateParamPtr) {
    _parent->ForceFacingEnemy();
    if (BOTControl* bot = _parent->botControl.Get()) {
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
    if (BOTControl* bot = _parent->botControl.Get()) {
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
