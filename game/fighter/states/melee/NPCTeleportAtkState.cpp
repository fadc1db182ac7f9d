/*
 * Times the NPC's teleport attack and leaves the choice to go on to its bot.
 */
#include "game/fighter/states/melee/NPCTeleportAtkState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCTeleportAtkState::NPCTeleportAtkState(NpcControl* parent) : TeleportAtkState(parent), _parent(parent) {}

void NPCTeleportAtkState::CheckNextState() {
    FighterBrain* bot = _parent->botControl.Get<FighterBrain>();
    // The end is tested before the charge: with _chargeTime 0.3 and endTime 0.8, the bot is asked
    // from just after 0.3 up to 0.8, then the task ends.
    if (_runStateTime > stateData.endTime) {
        if (bot) {
            bot->EndCurrentTask();
        } else {
            _parent->ChangeState(StateID::IDLE_STATE, nullptr);
        }
        return;
    }
    if (_runStateTime > _chargeTime && bot) bot->DashAtkThinging();
}

} // namespace vaeloria
