/*
 * Gives the shared beam a bot's timing, aim and pushes. PrepareTimes sets both times on entry,
 * before the base reads them through ChargeTime and ActiveTime.
 */
#include "game/fighter/states/ki/NPCKiBeamState.h"

#include "engine/core/Random.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCKiBeamState::NPCKiBeamState(NpcControl* parent) : KiBeamState(parent, false), _parent(parent) {}

void NPCKiBeamState::PrepareTimes() {
    if (_parent->changeKiBeamSpeed) {
        _parent->changeKiBeamSpeed = false; // one use only
        chargeTime = stateData.chargeEnergyTime;
        activeTime = stateData.projectile.timeCreate;
    } else {
        // A 2.0 s charge in the data ends at 1.5 s here; data under 0.5 s gives a negative time,
        // which the base's checks take as already past.
        chargeTime = stateData.chargeEnergyTime - QUICKER;
        activeTime = stateData.projectile.timeCreate - QUICKER;
    }
}

void NPCKiBeamState::OnChargeEnd() {
    m_AtkDirection = _parent->GetOpDirection(); // where the opponent is now, not where it was
}

void NPCKiBeamState::Push(BaseSkill& beam, float dt) {
    if (!m_IsHitOtherUltimate) return;
    // From 0, the first struggle frame only counts down; the next finds the timer below 0, pushes
    // and draws a new gap.
    if (_pushUltimateMoveSpd < 0) {
        _pushUltimateMoveSpd = engine::Random::Range(0.0f, MAX_PUSH_GAP);
        beam.OwnerPushSpeed(KiForce());
    } else {
        _pushUltimateMoveSpd -= dt;
    }
}

void NPCKiBeamState::EndAtEndTime() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndUltimateSkillThinking();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

void NPCKiBeamState::ExitState() {
    // The base cleans up first, so the beam and the cut-in are released before the bot hears that
    // its task is complete.
    KiBeamState::ExitState();
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->CompleteTask();
}

} // namespace vaeloria
