/*
 * Runs one beam attack on its own clock, _runStateTime, which EnterState zeroes and ExcuseState
 * advances. One-shot flags and a list index let each timed step happen once per use, at times a
 * side can shift through ChargeTime and ActiveTime. Once fired, the beam reports through
 * RefreshState, and m_IsHitOtherUltimate then holds back the end-time check in CheckNextState.
 * ExitState gives back what the use still holds: the beam, the kept effects, the cut-in and the
 * teleport flags.
 */
#include "game/fighter/states/ki/KiBeamState.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/VibrateManager.h"
#include "game/data/AnimationIndex.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

KiBeamState::KiBeamState(FighterControl* parent, bool struggleCues)
    : BasicState(StateID::KI_BEAM_STATE), _parent(parent), _struggleCues(struggleCues) {}

void KiBeamState::LoadConfigData() {
    stateData = _parent->fighterData->kiBeamData;
    // One use keeps at most one instance per prepare entry, so this is room enough for the whole
    // list.
    prepareFxSpawn.reserve(stateData.prepareFx.size());
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        for (const ParticleEffect& p : stateData.prepareFx)
            fx->AddPoolPrefab(p.prefab, PREPARE_PRELOAD, PREPARE_LIMIT);
        fx->AddPoolPrefab(stateData.projectile.prefab, BEAM_PRELOAD, BEAM_LIMIT);
    }
}

// Ki equal to the cost is enough: at a cost of 30, 30 passes and 29 is refused. A refusal also
// runs OnShortOfKi, so asking can have a visible effect each time.
bool KiBeamState::CanEnterState() {
    if (_parent->KI() >= stateData.kiCost) return true;
    OnShortOfKi();
    return false;
}

float KiBeamState::KiForce() const {
    return _parent->levelPowerInfo ? _parent->levelPowerInfo->KiForce : 0.0f;
}

void KiBeamState::EnterState(StateParamPtr) {
    // The cost is taken without a second check, so CanEnterState has to have passed first.
    _parent->SetKI(_parent->KI() - stateData.kiCost);
    _parent->PlayAnimation(AnimationIndex::KI_BEAM_CHARGE);
    m_AtkDirection = _parent->GetOpDirection();
    spawnPrepareFxIndex = 0;
    _runStateTime = 0;
    m_IsHitOtherUltimate = false;
    isChargeEnd = false;
    isSpawnProjectile = false;
    _parent->canBeTeleAtk = true; // a charging fighter is open to a teleport attack
    DeSpawning = false;
    // Has to come before the cut-in below, whose release is worked out from ChargeTime: a charge
    // end of 1.5 s lets the camera go at 1.3 s.
    PrepareTimes();
    if (stateData.focus) {
        isReleaseCamera = false;
        cameraReleaseTime = ChargeTime() - CAMERA_LEAD;
        StateSpawn::CutInStart(*_parent);
    }
    VibrateManager::I()->VibrateCustom(stateData.chargeEnergyTime);
}

void KiBeamState::RefreshState(StateParamPtr reloadData) {
    auto* u = dynamic_cast<UltimateSkillStateParam*>(reloadData.get());
    if (!u) return;
    // The flags are tested in this order, so a message with several set acts on the first one
    // only: lost, ended, struggle begun, drawn.
    if (u->isLosehitFight) {
        if (_struggleCues) _parent->StopSound(SoundIndex::KI_BEAM_COUNTER);
        // The push button is hidden whichever side loses, while the struggle sound is stopped only
        // by the side that plays it.
        InputGUIHandle::I()->HidePush();
        LoseStruggle();
    } else if (u->isEndSkill) {
        if (_struggleCues) _parent->StopSound(SoundIndex::KI_BEAM_COUNTER);
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    } else if (u->isHitSuperSkill) {
        if (_struggleCues) {
            _parent->PlaySound(SoundIndex::KI_BEAM_COUNTER);
            InputGUIHandle::I()->ShowPush();
        }
        m_IsHitOtherUltimate = true;
    } else if (u->isDrawFight) {
        InputGUIHandle::I()->HidePush();
        if (_struggleCues) _parent->StopSound(SoundIndex::KI_BEAM_COUNTER);
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

void KiBeamState::LoseStruggle() {
    const BaseCharacter* op = _parent->opponent.Get();
    // The hit is looked up on this fighter but carries the opponent's base damage, or 0 without an
    // opponent. If it already moved the fighter to another state, the check on currentState below
    // leaves that reaction alone.
    _parent->OnGetHit(_parent->GetHitData(HitDataIndexName::KI_BEAM_DEST), engine::Vector3::zero(),
                      _parent->GetOpDirection(), op ? op->damage_base.Get() : 0.0f);
    // A definition without the hit (logged by OnGetHit) brings no reaction: the lost beam still ends here,
    // instead of being reported lost on every frame for the rest of the fight.
    if (_parent->currentState == this) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

void KiBeamState::ReturnPrepareFx() {
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        fx->DespawnPrefabs(prepareFxSpawn);
    } else {
        prepareFxSpawn.clear();
    }
}

void KiBeamState::ExcuseState() {
    const float dt = engine::Time::deltaTime;
    // A charge shorter than 0.2 s makes the release time negative, so the cut-in ends on the first
    // frame.
    if (stateData.focus && !isReleaseCamera && _runStateTime > cameraReleaseTime) {
        StateSpawn::CutInEnd(*_parent);
        isReleaseCamera = true;
    }
    if (!isChargeEnd && _runStateTime > ChargeTime()) {
        isChargeEnd = true;
        _parent->canBeTeleAtk = false;
        // Set on the opponent from the charge end and cleared again in ExitState.
        if (BaseCharacter* op = _parent->opponent.Get()) op->dontTeleport = true;
        // Runs before the beam's spawn check below, so a side that changes m_AtkDirection here
        // re-aims the beam even when both fall in one frame.
        OnChargeEnd();
        _parent->PlaySound(SoundIndex::KI_BEAM_ACTIVE);
        _parent->PlayAnimation(AnimationIndex::KI_BEAM_ACTIVE);
        if (!DeSpawning) {
            DeSpawning = true;
            ReturnPrepareFx();
        }
    }
    // In list order: an entry waits for the one before it, so data out of order never spawns one twice.
    const auto& prepare = stateData.prepareFx;
    // A long frame spawns every entry that is due. With times 0.1, 0.5 and 0.3, the third waits
    // for the second and both spawn once 0.5 has passed.
    while (size_t(spawnPrepareFxIndex) < prepare.size() &&
           _runStateTime > prepare[size_t(spawnPrepareFxIndex)].timeCreate) {
        const ParticleEffect& p = prepare[size_t(spawnPrepareFxIndex)];
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, m_AtkDirection);
        if (t && !p.isAutoDestroy) prepareFxSpawn.push_back(t);
        // Moves on even when the spawn gave null, so a missing template is not tried again every
        // frame.
        ++spawnPrepareFxIndex;
    }
    if (!isSpawnProjectile && _runStateTime > ActiveTime()) {
        isSpawnProjectile = true;
        // Turns the fighter first, because the spawn position is computed from an offset on its
        // body.
        _parent->ForceFacingEnemy();
        const Projectile& p = stateData.projectile;
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, m_AtkDirection);
        if (BaseSkill* beam = StateSpawn::SkillOf(t)) {
            m_UltimateSkill = beam;
            beam->InitSkill(_parent, nullptr);
        } else if (t) {
            // The message is logged once for this state object, but the useless instance is sent
            // back every time.
            if (!_warnedNoSkill) {
                _warnedNoSkill = true;
                engine::Log::Error("[KiBeamState] template '" + p.prefab +
                                   "' carries no skill; no beam fires");
            }
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->DespawnPrefab(t);
        }
        BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
    }
    if (BaseSkill* beam = m_UltimateSkill.Get()) Push(*beam, dt);
    // The clock moves last, so the first frame runs at time 0 and all the checks above see the
    // same time.
    _runStateTime += dt;
}

void KiBeamState::CheckNextState() {
    // Once a struggle has begun, the flag stays set until the next entry, so the end time is
    // ignored for the rest of this use.
    if (!m_IsHitOtherUltimate && _runStateTime > stateData.endTime) EndAtEndTime();
}

// Has to cope with a use cut short at any point: before the beam exists, with effects still out or
// with the camera still closed in.
void KiBeamState::ExitState() {
    _parent->canBeTeleAtk = false;
    if (BaseCharacter* op = _parent->opponent.Get()) op->dontTeleport = false;
    if (BaseSkill* beam = m_UltimateSkill.Get()) beam->GetDestroy();
    // Dropped so that the next use does not push this beam before its own is fired.
    m_UltimateSkill.Reset();
    // Also the effects that started after the charge end: nothing else would ever take them back.
    DeSpawning = true;
    ReturnPrepareFx();
    if (stateData.focus && !isReleaseCamera) {
        StateSpawn::CutInEnd(*_parent);
        isReleaseCamera = true;
    }
    // Cut short by a hit mid-struggle: the struggle's loop must not outlive it.
    if (_struggleCues && m_IsHitOtherUltimate) _parent->StopSound(SoundIndex::KI_BEAM_COUNTER);
    VibrateManager::I()->VibrateStop();
}

} // namespace vaeloria
