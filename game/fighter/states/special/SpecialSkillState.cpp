/*
 * Runs a special skill along one timer: projectiles and prepare effects spawn at their own times,
 * and sounds, animation and the end of the cut-in follow the configured marks. Projectiles either
 * fly at once or hang in skillList until Release activates them, together or one by one.
 * EnterState resets the indices and flags that keep each step to once per run, and ExitState
 * clears up projectiles still hanging and a cut-in still running.
 */
#include "game/fighter/states/special/SpecialSkillState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

bool SpecialSkillState::IsNormal() const {
    return _parent->SpecialSkillType == SpecialSkillType::Normal;
}

void SpecialSkillState::LoadConfigData() {
    if (!_parent->fighterData || _parent->fighterData->SpecialSkillType != SpecialSkillType::Normal) {
        // Drops any earlier config, so a fighter with another kind of special has no projectiles
        // or effects to spawn.
        stateData = {};
        return;
    }
    stateData = _parent->fighterData->specialSkillData;
    skillList.reserve(stateData.projectile.size());
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        for (const Projectile& p : stateData.projectile)
            fx->AddPoolPrefab(p.prefab, PRELOAD, LIMIT);
        for (const ParticleEffect& p : stateData.prepareFx)
            fx->AddPoolPrefab(p.prefab, PRELOAD, LIMIT);
    }
}

void SpecialSkillState::EnterState(StateParamPtr) {
    _parent->SetKI(_parent->KI() - stateData.kiCost);
    _parent->ForceFacingEnemy();
    _parent->PlayAnimation(AnimationIndex::SPECIAL_SKILL_CHARGE);
    isPushSkill = isActivedSkill = isReleaseCamera = isChargeEnergyDone = false;
    spawnProjectileIndex = spawnFxIndex = 0;
    _runStateTime = 0;
    isNeedActiveSkill = stateData.needActiveSkill;
    // A working copy, because staggered releases push this time forward while the config must stay
    // as loaded.
    activeProjectileTime = stateData.activeTime;
    skillList.clear();
    StateSpawn::CutInStart(*_parent);
    _parent->PlaySound(SoundIndex::SPECIAL_SKILL_CHARGE); // the cut-in's sting
}

void SpecialSkillState::SpawnProjectile(int index) {
    const Projectile& p = stateData.projectile[size_t(index)];
    FighterEffectSpam* fx = _parent->effectSpam.Get();
    engine::Transform* t = fx ? fx->SpawnPrefab(p.prefab) : nullptr;
    // The caller advances its index regardless, so a projectile that fails to spawn is skipped,
    // not retried.
    if (!t) return;
    t->SetPosition(_parent->CalculatorSpawnPosition(p.offset));
    BaseSkill* skill = StateSpawn::SkillOf(t);
    if (!skill) {
        fx->DespawnPrefab(t);
        return;
    }
    // Neighbouring projectiles take their arcs from different ranges: indices 0 and 2 from the
    // even one, 1 and 3 from the odd one.
    lastArc = index % 2 == 0 ? float(engine::Random::Range(EVEN_ARC_MIN, EVEN_ARC_MAX))
                             : float(engine::Random::Range(ODD_ARC_MIN, ODD_ARC_MAX));
    if (isNeedActiveSkill) {
        // A hanging projectile keeps the template's heading; it aims itself when released.
        _spawnData = SpawnSkillData(lastArc, isActivedSkill);
        skillList.push_back(skill);
    } else {
        _spawnData = SpawnSkillData(lastArc, true);
        // Not held back, so it is active from the start and must face the opponent now.
        t->SetRight(_parent->GetOpDirection());
    }
    skill->InitSkill(_parent, &_spawnData);
}

void SpecialSkillState::Release() {
    if (stateData.activeDelayTime > 0) {
        // Sets the time of the next release: activeTime 1.0 with a delay of 0.2 releases after
        // 1.0, 1.2, 1.4 and so on.
        activeProjectileTime += stateData.activeDelayTime;
        // Projectiles taken back meanwhile (a hit, the stage) are skipped: one live release per step.
        while (!skillList.empty()) {
            BaseSkill* first = skillList.front().Get();
            // Removed before it is activated, so a released projectile is no longer in the list
            // that ExitState goes through.
            skillList.erase(skillList.begin());
            if (first) {
                first->OnActiveSkill(true);
                break;
            }
        }
        // Once nothing is left hanging, this flag stops further calls from ExcuseState.
        if (skillList.empty()) isActivedSkill = true;
        return;
    }
    isActivedSkill = true;
    for (auto& ref : skillList)
        if (BaseSkill* s = ref.Get()) s->OnActiveSkill(true);
}

void SpecialSkillState::ExcuseState() {
    const auto& projectiles = stateData.projectile;
    // Catches up on all projectiles due after a long frame; as the loop stops at the first one not
    // yet due, the list must be in order of timeCreate.
    while (size_t(spawnProjectileIndex) < projectiles.size() &&
           _runStateTime > projectiles[size_t(spawnProjectileIndex)].timeCreate) {
        SpawnProjectile(spawnProjectileIndex);
        ++spawnProjectileIndex;
    }
    const auto& prepare = stateData.prepareFx;
    while (size_t(spawnFxIndex) < prepare.size() &&
           _runStateTime > prepare[size_t(spawnFxIndex)].timeCreate) {
        const ParticleEffect& p = prepare[size_t(spawnFxIndex)];
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, _parent->GetOpDirection());
        // Not kept: an effect that does not return itself goes back after its own few seconds.
        if (t)
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->Despawn(t, stateData.endTime + 1);
        ++spawnFxIndex;
    }
    // Comes after the spawning, so a projectile created this frame can be released in it. The
    // check for an empty list keeps Release from marking the skill activated before anything
    // hangs.
    if (isNeedActiveSkill && !isActivedSkill && _runStateTime > activeProjectileTime && !skillList.empty())
        Release();
    if (!isPushSkill && _runStateTime > stateData.chargeEnergyTime - RELEASE_SOUND_LEAD) {
        isPushSkill = true;
        _parent->PlaySound(SoundIndex::SPECIAL_SKILL_RELEASE);
    }
    // Compares with the configured activeTime, not activeProjectileTime, which moves with each
    // staggered release.
    if (!isChargeEnergyDone && _runStateTime > stateData.activeTime) {
        isChargeEnergyDone = true;
        _parent->PlayAnimation(AnimationIndex::SPECIAL_SKILL);
        _parent->PlaySound(SoundIndex::SPECIAL_SKILL_ACTIVE); // the voice of the projectiles' kind
    }
    if (!isReleaseCamera && _runStateTime > stateData.chargeEnergyTime) {
        isReleaseCamera = true;
        StateSpawn::CutInEnd(*_parent);
    }
    // Advanced last, so the first update sees 0; as the comparisons are strict, a timeCreate of 0
    // spawns on the second update.
    _runStateTime += engine::Time::deltaTime;
}

void SpecialSkillState::ExitState() {
    if (isNeedActiveSkill) {
        // Projectiles with m_ActiveSkill set are left to fly on; the others would hang with
        // nothing to release them.
        for (auto& ref : skillList)
            if (BaseSkill* s = ref.Get(); s && !s->m_ActiveSkill) s->GetDestroy();
    }
    skillList.clear();
    // An exit before chargeEnergyTime has not ended the cut-in yet, so it is done here.
    if (!isReleaseCamera) {
        isReleaseCamera = true;
        StateSpawn::CutInEnd(*_parent);
    }
}

} // namespace vaeloria
