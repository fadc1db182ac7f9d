/*
 * Plays a heavy blow with a decaying step forward and at most one projectile per use. Restart sets
 * the step's speed, direction and timer for both entry and refresh, ExcuseState consumes them and
 * spawns the projectile, and ExitState cleans up a projectile that does not end itself.
 */
#include "game/fighter/states/melee/SuperAtkState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

void SuperAtkState::LoadConfigData() {
    stateData = _parent->fighterData->superAtkData;
    movePushData = StateMotion::FindPushData(PushType::WEAK_ATTACK);
}

// The direction is fixed here for the whole step. The projectile flag is left alone, so a refresh
// cannot fire a second shot, but it does delay a pending one: with timeCreate 0.5, a refresh at
// 0.3 s moves the shot to just after 0.8 s from entry.
void SuperAtkState::Restart() {
    _moveSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _moveDirection = {d.x, d.y};
    _runStateTime = 0;
}

void SuperAtkState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::SUPER_ATK);
    _parent->PlaySound(stateData.atkSound);
    _activeProjectile = false;
    projectileSpawn.Reset();
    Restart();
}

void SuperAtkState::RefreshState(StateParamPtr) {
    Restart();
}

void SuperAtkState::ExcuseState() {
    const float dt = engine::Time::deltaTime;
    if (_runStateTime < movePushData.pushTime) {
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(_moveDirection * (_moveSpeed * dt));
        _moveSpeed = StateMotion::LinearDecay(_moveSpeed, movePushData.friction, dt);
    }
    const Projectile& p = stateData.projectile;
    if (!_activeProjectile && !p.prefab.empty() && _runStateTime > p.timeCreate) {
        _activeProjectile = true; // one per use, also when the template is missing
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, _parent->GetAtkDirection());
        projectileSpawn = t;
        // The prefab may carry no skill; it is then a plain effect, which ExitState gives back
        // through effectSpam.
        if (BaseSkill* skill = StateSpawn::SkillOf(t)) skill->InitSkill(_parent, nullptr);
    }
    _runStateTime += dt;
}

void SuperAtkState::ExitState() {
    engine::Transform* t = projectileSpawn.Get();
    // The reference is dropped before the early return, so a projectile left flying is no longer
    // tied to this state.
    projectileSpawn.Reset();
    if (!t || stateData.projectile.isAutoDestroy) return; // a projectile that ends itself flies on
    BaseSkill* skill = StateSpawn::SkillOf(t);
    if (skill) {
        // Still this use's shot: one that already ended went back to the pool and may serve someone else now.
        if (!skill->endSkill && skill->m_Owner.Get() == _parent) skill->GetDestroy();
    } else if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        fx->DespawnPrefab(t);
    }
}

} // namespace vaeloria
