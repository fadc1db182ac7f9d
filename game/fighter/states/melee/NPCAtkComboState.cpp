/*
 * Lets the NPC's bot choose what follows a combo step, asking it once between AtkDelay and the
 * step's endTime, with the hit and block flags kept by the shared base.
 */
#include "game/fighter/states/melee/NPCAtkComboState.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCAtkComboState::NPCAtkComboState(StateID id, NpcControl* parent)
    : AtkComboState(id, parent), _parent(parent) {}

void NPCAtkComboState::EnterState(StateParamPtr runData) {
    AtkComboState::EnterState(std::move(runData));
    isAiThinking = false;
}

void NPCAtkComboState::CheckNextState() {
    // Tested first, so the step ends in idle even when the bot chose nothing.
    if (_runStateTime > stateData.endTime) {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
        return;
    }
    if (_runStateTime <= AtkDelay() || isAiThinking) return;
    isAiThinking = true;
    FighterBrain* bot = _parent->botControl.Get<FighterBrain>();
    if (IsLastStep()) {
        // The teleport-attack counter restarts in the last step, bot or no bot.
        BattleContext::Current().TeleAtkCounter() = 0;
        if (bot) bot->EndAtkComboThinking(_isHitOP);
    } else if (bot) {
        bot->AtkComboThinking(NextStep(), stateData, _isHitOP, _isHitBlock);
    }
}

} // namespace vaeloria
