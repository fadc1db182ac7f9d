/*
 * Fires one ki shot per entry: EnterState pays the cost and clears the one-shot flags, then
 * ExcuseState releases the flash and the projectile, each when the clock passes its own time in
 * the data. It makes no state change, so the derived class decides what follows.
 */
#include "game/fighter/states/ki/KiBlastState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

void KiBlastState::LoadConfigData() {
    hitData = _parent->GetHitData(HitDataIndexName::KI_BLAST);
    stateData = _parent->fighterData->kiBlastData;
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        fx->AddPoolPrefab(stateData.projectile.prefab, PROJECTILE_PRELOAD, POOL_LIMIT);
        fx->AddPoolPrefab(stateData.particleFx.prefab, PARTICLE_PRELOAD, POOL_LIMIT);
    }
}

bool KiBlastState::CanEnterState() {
    // Ki equal to the cost passes; each refusal runs OnShortOfKi before the false.
    if (_parent->KI() >= stateData.kiCost) return true;
    OnShortOfKi();
    return false;
}

void KiBlastState::EnterState(StateParamPtr) {
    _parent->SetKI(_parent->KI() - stateData.kiCost);
    _parent->ForceFacingEnemy();
    _parent->PlayAnimation(isLeftHand ? AnimationIndex::KI_BLAST_0 : AnimationIndex::KI_BLAST_1);
    isSpawnParticle = false;
    isSpawnProjectile = false;
    _runStateTime = 0;
}

void KiBlastState::ExcuseState() {
    // The clock moves before the checks, so a release time of 0 already fires on the first frame
    // with a dt above 0.
    _runStateTime += engine::Time::deltaTime;
    if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
        isSpawnParticle = true;
        if (hitData) _parent->PlaySound(hitData->hitSound);
        const ParticleEffect& p = stateData.particleFx;
        if (engine::Transform* t =
                StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, _parent->GetOpDirection()))
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->Despawn(t, PARTICLE_MAX_SECONDS);
    }
    if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
        isSpawnProjectile = true;
        const Projectile& p = stateData.projectile;
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, _parent->GetOpDirection());
        if (BaseSkill* skill = StateSpawn::SkillOf(t)) {
            lastArc = float(engine::Random::Range(ARC_MIN, ARC_MAX));
            // Kept in a member so that the pointer given to InitSkill stays valid after this call;
            // the next shot overwrites the same record.
            _spawnData = SpawnSkillData(lastArc, true);
            skill->InitSkill(_parent, &_spawnData);
        }
    }
}

void KiBlastState::ExitState() {
    // Flipped on exit and not at the shot, so an attack cut short before its blast still changes
    // hands. The first use plays KI_BLAST_1, the second KI_BLAST_0.
    isLeftHand = !isLeftHand;
}

} // namespace vaeloria
