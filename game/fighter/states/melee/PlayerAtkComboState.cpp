/*
 * Turns the player's controls into the follow-up of a combo step. CheckNextState works in a fixed
 * order: the end of the step, then the stored attack press, then new input, where an attack press
 * shuts out the other controls and those wait for AtkDelay. attackBtnDown carries the press from
 * one check to the next, and EnterState clears it for each step.
 */
#include "game/fighter/states/melee/PlayerAtkComboState.h"

#include "game/audio/AudioManager.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/melee/TeleportAtkState.h"

namespace vaeloria {

PlayerAtkComboState::PlayerAtkComboState(StateID id, PlayerControl* parent)
    : AtkComboState(id, parent), _parent(parent) {}

void PlayerAtkComboState::EnterState(StateParamPtr runData) {
    AtkComboState::EnterState(std::move(runData));
    attackBtnDown = 0;
}

void PlayerAtkComboState::CheckNextState() {
    PlayerControl& p = *_parent;
    if (_runStateTime > stateData.endTime) {
        const InputManager* in = p.inputCtr.get();
        bool moving = in && (in->moveX != 0 || in->moveY != 0);
        p.ChangeState(moving ? StateID::MOVE_STATE : StateID::IDLE_STATE, nullptr);
        return;
    }
    // With an AtkDelay of 0.3, a press at 0.1 sets the value to 1, and the first check after 0.3
    // sets it to -1 and calls NextAttack. If that changes nothing, the controls below are still
    // read.
    if (attackBtnDown == 1 && _runStateTime > AtkDelay()) {
        attackBtnDown = -1; // one buffered press per step, used or not
        if (NextAttack()) return;
    }
    const InputManager* in = p.inputCtr.get();
    if (!in) return;
    if (in->attack) {
        // Once the value is -1, further presses are ignored until the next step.
        if (attackBtnDown == 0) attackBtnDown = 1;
        return;
    }
    if (_runStateTime <= AtkDelay()) return;

    InputGUIHandle* gui = InputGUIHandle::I();
    if (in->blockHold) {
        gui->HideCombo();
        p.ChangeState(StateID::BLOCK_STATE, nullptr);
    } else if (in->charge) {
        gui->HideCombo();
        p.ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    } else if (in->transformPress) {
        // Power-up is preferred; the warning sounds when neither it nor the transformation is
        // allowed.
        if (p.CanEnterState(StateID::POWER_UP_STATE)) {
            p.ChangeState(StateID::POWER_UP_STATE, nullptr);
        } else if (p.CanEnterState(StateID::TRANSFORM_STATE)) {
            p.ChangeState(StateID::TRANSFORM_STATE, nullptr);
        } else {
            AudioManager::I()->PlaySound(MenuSoundIndex::WARNING);
        }
    } else if (in->ki) {
        gui->HideCombo();
        if (p.CanEnterState(StateID::KI_BLAST_STATE)) p.ChangeState(StateID::KI_BLAST_STATE, nullptr);
    } else if (in->combo && p.CanEnterState(StateID::TELEPORT_ATK_STATE)) {
        gui->HideCombo();
        TeleportAtkState::StartTeleportAtk(p, p.fighterData->teleportAtkStateData.teleportTime);
    } else if (in->specialPress) {
        gui->HideCombo();
        if (p.SpecialSkillType == SpecialSkillType::Normal && p.CanEnterState(StateID::SPECIAL_SKILL_STATE)) {
            p.ChangeState(StateID::SPECIAL_SKILL_STATE, nullptr);
        } else if (p.SpecialSkillType == SpecialSkillType::Combo &&
                   p.CanEnterState(StateID::SPECIAL_COMBO_BEGIN)) {
            p.ChangeState(StateID::SPECIAL_COMBO_BEGIN, nullptr);
        }
    }
}

} // namespace vaeloria
