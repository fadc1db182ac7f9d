/*
 * Holds what the combo steps share, with Step() choosing the data and clip of each. EnterState
 * aims and starts the clip, ExcuseState pushes the fighter forward until a hit or block is
 * reported through RefreshState, and ExitState recovers ki after a hit. NextAttack chains onward,
 * either directly or through a teleport or a push state that later picks up the queued step.
 */
#include "game/fighter/states/melee/AtkComboState.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

AtkComboState::AtkComboState(StateID id, FighterControl* parent) : BasicState(id), _parent(parent) {}

void AtkComboState::LoadConfigData() {
    const auto& steps = _parent->fighterData->atkData;
    if (size_t(Step()) < steps.size()) {
        stateData = steps[size_t(Step())];
    } else {
        // A definition with fewer than four steps: this step ends at once and chains nowhere.
        engine::Log::Error("[AtkComboState] the definition has no combo step " + std::to_string(Step()));
        stateData = AtkStateData{};
    }
    // Must follow the choice of stateData, whose pushType selects the push.
    movePushData = StateMotion::FindPushData(stateData.pushType);
}

void AtkComboState::EnterState(StateParamPtr) {
    static const int clips[4] = {AnimationIndex::ATK_COMBO_0, AnimationIndex::ATK_COMBO_1,
                                 AnimationIndex::ATK_COMBO_2, AnimationIndex::ATK_COMBO_3};
    _runStateTime = 0;
    _atkSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _atkDirection = {d.x, d.y};
    _isHitOP = false;
    _isHitBlock = false;
    // Step() indexes four clips, so it has to stay within 0 to 3.
    _parent->PlayAnimation(clips[Step()]);
    _parent->UpdateFacingEnemy();
    _parent->PlaySound(stateData.atkSound);
}

void AtkComboState::RefreshState(StateParamPtr reloadData) {
    // A parameter of another type gives null and changes nothing. A matching one overwrites both
    // flags, so the latest report counts.
    if (auto p = std::dynamic_pointer_cast<AtkStateParam>(reloadData)) {
        _isHitOP = p->isHitOP;
        _isHitBlock = p->isHitBlock;
    }
}

void AtkComboState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    // Contact ends the forward push at once, but the clock below keeps running.
    if (!_isHitOP && !_isHitBlock && _runStateTime < movePushData.pushTime) {
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(_atkDirection * (_atkSpeed * dt));
        _atkSpeed = StateMotion::LinearDecay(_atkSpeed, movePushData.friction, dt);
    }
    _runStateTime += dt;
}

void AtkComboState::ExitState() {
    if (_isHitOP && !_parent->IsMaxKi()) _parent->RecoveryKI();
}

float AtkComboState::AtkDelay() const {
    return _parent->levelPowerInfo ? _parent->levelPowerInfo->AtkDelay : 0.0f;
}

// Returns true only if the fighter has left this step. A final step, or one that needs a hit and
// has none, returns false and changes nothing.
bool AtkComboState::NextAttack() {
    if (IsLastStep()) return false;
    if (stateData.needHitEnemy && !_isHitOP) return false;
    // A step that chains through the opener enters it whatever the ki: the opener's price stops at empty.
    StateID next = NextStep();
    // Going to step 3 resets the counter in any case, while the combo prompt appears only if the
    // ki covers the teleport attack.
    if (next == StateID::ATTACK_COMBO_3_STATE) {
        BattleContext::Current().TeleAtkCounter() = 0;
        if (_parent->KI() >= _parent->fighterData->teleportAtkStateData.kiCost)
            InputGUIHandle::I()->ShowCombo(1);
    }
    if (stateData.needHitEnemy && stateData.needDash) {
        // Queued before the change, since the teleport consults the queue when it ends. If a step
        // asks for both dash and push, the dash wins.
        _parent->queueState = next;
        _parent->queueParam = nullptr;
        _parent->ChangeState(StateID::TELEPORT_STATE,
                             NewParam<TeleportSateParam>(stateData.dashDirection, stateData.dashTime, false));
    } else if (stateData.needHitEnemy && stateData.needPush) {
        _parent->queueState = next;
        _parent->queueParam = nullptr;
        _parent->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                             NewParam<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
    } else {
        _parent->ChangeState(next, nullptr);
    }
    // Compares states instead of assuming success: if the change did not take place, this step is
    // still current and the result is false.
    return _parent->currentState != this;
}

} // namespace vaeloria
