/*
 * Runs one strike of a counter attack, as one of two steps that share this code and differ by
 * _stateID. LoadConfigData picks the step's data and has the pool prepare its prefabs; EnterState
 * resets the clock, the two spawn indices and the push; ExcuseState then moves the fighter, spawns
 * what is due and advances _runStateTime. CheckNextState reads that clock to go on to the second
 * strike or to OnFinished, and ExitState gives the kept objects back to the pool.
 */
#include "game/fighter/states/melee/CounterATKState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

CounterATKState::CounterATKState(StateID id, FighterControl* parent) : BasicState(id), _parent(parent) {}

bool CounterATKState::IsLastStep() const {
    return _stateID == StateID::COUNTER_ATK_1_STATE || _parent->fighterData->counterStateData.size() < 2;
}

void CounterATKState::LoadConfigData() {
    const auto& list = _parent->fighterData->counterStateData;
    // The second step falls back to entry 0 when the list holds just one; with an empty list,
    // index 0 fails the check below and default data is used.
    size_t index = _stateID == StateID::COUNTER_ATK_1_STATE && list.size() >= 2 ? 1 : 0;
    if (index < list.size()) {
        stateData = list[index];
    } else {
        engine::Log::Error("[CounterATKState] the definition has no counter attack; the strike ends at once");
        stateData = CounterStateData{};
    }
    prepareFxSpawn.reserve(stateData.particleFx.size());
    projectileSpawn.reserve(stateData.projectile.size());
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        for (const Projectile& p : stateData.projectile)
            fx->AddPoolPrefab(p.prefab, POOL_PRELOAD, POOL_LIMIT);
        for (const ParticleEffect& p : stateData.particleFx)
            fx->AddPoolPrefab(p.prefab, POOL_PRELOAD, POOL_LIMIT);
    }
}

void CounterATKState::EnterState(StateParamPtr) {
    _parent->FoceFacingRight();
    _parent->PlayAnimation(_stateID == StateID::COUNTER_ATK_1_STATE ? AnimationIndex::COUNTER_ATK_1
                                                                    : AnimationIndex::COUNTER_ATK_0);
    spawnFXIndex = projectileIndex = 0;
    _runStateTime = 0;
    projec_num = int(stateData.projectile.size());
    fx_num = int(stateData.particleFx.size());
    movePushData = StateMotion::FindPushData(stateData.MoveType);
    _moveSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _moveDirection = {d.x, d.y};
}

// Restarts the clock and the push with a fresh direction, but keeps the spawn indices, so effects
// already out are not spawned twice.
void CounterATKState::RefreshState(StateParamPtr) {
    _moveSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _moveDirection = {d.x, d.y};
    _runStateTime = 0;
}

// Angle in degrees from the positive x axis: a direction of (0, 1) gives 90 and (-1, 0) gives 180.
float CounterATKState::PointAlongOpponent() {
    engine::Vector3 d = _parent->GetOpDirection();
    return std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
}

// The loops let several entries appear in one frame. With times 0.1, 0.1 and 0.5 and the clock at
// 0.2, two spawn and the third waits. List order rules: an entry with a later time holds back
// those after it.
void CounterATKState::SpawnDue() {
    FighterEffectSpam* fx = _parent->effectSpam.Get();
    while (spawnFXIndex < fx_num && _runStateTime >= stateData.particleFx[size_t(spawnFXIndex)].timeCreate) {
        // The index moves on before the spawn, so an entry that yields no object is skipped, not
        // retried.
        const ParticleEffect& p = stateData.particleFx[size_t(spawnFXIndex++)];
        engine::Transform* t = fx ? fx->SpawnPrefab(p.prefab) : nullptr;
        if (!t) continue;
        t->SetPosition(_parent->CalculatorSpawnPosition(p.offset));
        // An angle of zero means aim at the opponent.
        t->localRotation = p.zAngle != 0 ? p.zAngle : PointAlongOpponent();
        if (!p.isAutoDestroy) prepareFxSpawn.emplace_back(t);
    }
    while (projectileIndex < projec_num &&
           _runStateTime >= stateData.projectile[size_t(projectileIndex)].timeCreate) {
        const Projectile& p = stateData.projectile[size_t(projectileIndex++)];
        _parent->PlaySound(SoundIndex::COUNTER_ACTIVE);
        engine::Transform* t = fx ? fx->SpawnPrefab(p.prefab) : nullptr;
        if (!t) continue;
        t->SetPosition(_parent->CalculatorSpawnPosition(p.offset));
        t->localRotation = PointAlongOpponent();
        if (BaseSkill* skill = t->gameObject().GetComponent<BaseSkill>()) skill->InitSkill(_parent, nullptr);
        if (!p.isAutoDestroy) projectileSpawn.emplace_back(t);
    }
}

void CounterATKState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    if (_runStateTime < movePushData.pushTime) {
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(_moveDirection * (_moveSpeed * dt));
        _moveSpeed = StateMotion::LinearDecay(_moveSpeed, movePushData.friction, dt);
    }
    // Spawns before the clock advances, so entries timed at 0 appear in the first frame of the
    // strike.
    SpawnDue();
    _runStateTime += dt;
}

void CounterATKState::CheckNextState() {
    if (_runStateTime <= stateData.counterActiveEndTime) return;
    if (IsLastStep()) {
        OnFinished();
    } else if (stateData.needDash) {
        // The second strike is queued before the change of state, because the teleport comes
        // first.
        _parent->queueState = StateID::COUNTER_ATK_1_STATE;
        _parent->queueParam = nullptr;
        // The teleport keeps the body upright for the second strike.
        _parent->ChangeState(StateID::TELEPORT_STATE, NewParam<TeleportSateParam>(stateData.teleportDirection,
                                                                                  stateData.dashTime, true));
    } else {
        _parent->ChangeState(StateID::COUNTER_ATK_1_STATE, nullptr);
    }
}

void CounterATKState::ExitState() {
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        fx->DespawnPrefabs(prepareFxSpawn);
        fx->DespawnPrefabs(projectileSpawn);
    }
    prepareFxSpawn.clear();
    projectileSpawn.clear();
}

} // namespace vaeloria
