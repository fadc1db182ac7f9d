/*
 * Strikes after a teleport, paying ki up front and recovering ki on exit if the blow connected.
 * StartTeleportAtk queues the attack and starts the teleport with one shared parameter, so the
 * side chosen there also picks the clip in EnterState. RefreshState records the contact that
 * ExitState reads, and the battle-wide counter limits the chain.
 */
#include "game/fighter/states/melee/TeleportAtkState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

TeleportAtkState::TeleportAtkState(FighterControl* parent)
    : BasicState(StateID::TELEPORT_ATK_STATE), _parent(parent) {}

void TeleportAtkState::StartTeleportAtk(BaseCharacter& fighter, float teleportTime) {
    auto direction = Direction(engine::Random::Range(0, 8));
    auto param = NewParam<TeleportSateParam>(direction, teleportTime, false);
    // The queue is filled before ChangeState so that the attack is already in place when the
    // teleport begins.
    fighter.queueState = StateID::TELEPORT_ATK_STATE;
    fighter.queueParam = param;
    fighter.ChangeState(StateID::TELEPORT_STATE, param);
}

int TeleportAtkState::ClipFor(Direction direction) {
    switch (direction) {
    case Direction::LEFT:
        return AnimationIndex::TELEPORT_ATK_BACK;
    case Direction::DOWN:
    case Direction::LEFT_DOWN:
    case Direction::RIGHT_DOWN:
        return AnimationIndex::TELEPORT_ATK_UP; // arriving from below strikes upward
    case Direction::UP:
    case Direction::LEFT_UP:
    case Direction::RIGHT_UP:
        return AnimationIndex::TELEPORT_ATK_DOWN;
    // RIGHT ends here, and so does NONE, which EnterState passes when it gets no teleport
    // parameter.
    default:
        return AnimationIndex::TELEPORT_ATK_FORWARD;
    }
}

void TeleportAtkState::LoadConfigData() {
    stateData = _parent->fighterData->teleportAtkStateData;
}

bool TeleportAtkState::CanEnterState() {
    BaseCharacter* op = _parent->opponent.Get();
    // The counter is raised on entry, so a count of 3 still admits the fourth attack and a count
    // of 4 refuses the next.
    return op && op->canBeTeleAtk && _parent->KI() >= stateData.kiCost &&
           BattleContext::Current().TeleAtkCounter() < MAX_CHAIN;
}

void TeleportAtkState::EnterState(StateParamPtr runData) {
    _parent->currentHitDataIndex = HitDataIndexName::TELEPORT_ATK;
    BattleContext::Current().TeleAtkCounter() += 1;
    auto p = StateMotion::ParamAs<TeleportSateParam>(runData);
    _parent->PlayAnimation(ClipFor(p ? p->teleportDirection : Direction::NONE));
    _runStateTime = 0;
    _isHitOP = false;
    // The fighter's power row can lengthen the wait: 0.5 s with an AtkDelay of 0.1 gives 0.6 s.
    // Without a row nothing is added.
    _chargeTime = stateData.changeTime + (_parent->levelPowerInfo ? _parent->levelPowerInfo->AtkDelay : 0.0f);
    _parent->UpdateFacingEnemy();
    // The cost is taken without a check here; CanEnterState is where it is compared with the ki
    // available.
    _parent->SetKI(_parent->KI() - stateData.kiCost);
}

void TeleportAtkState::RefreshState(StateParamPtr reloadData) {
    // Other parameter types leave the flag as it was, while a later AtkStateParam overwrites it,
    // even with false.
    if (auto p = std::dynamic_pointer_cast<AtkStateParam>(reloadData)) _isHitOP = p->isHitOP;
}

void TeleportAtkState::ExcuseState() {
    _runStateTime += engine::Time::deltaTime;
}

void TeleportAtkState::ExitState() {
    if (_isHitOP) _parent->RecoveryKI();
}

} // namespace vaeloria
