/*
 * Plays the combo's finisher along one timer: ExcuseState spawns the prepare effects, ends the
 * cut-in and throws the projectile, each once its time has passed, and CheckNextState leaves after
 * endTime. The flags and the effect index keep each step to once per run, and EnterState resets
 * them. ExitState gives back what is still held.
 */
#include "game/fighter/states/special/SpecialCombo1State.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

void SpecialCombo1State::LoadConfigData() {
    const bool combo =
        _parent->fighterData && _parent->fighterData->SpecialSkillType == SpecialSkillType::Combo;
    stateData = combo ? _parent->fighterData->specialComboSkillData : SpecialComboSkillData{};
    prepareFxSpawn.reserve(stateData.prepareFx.size());
    if (!combo) return;
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        for (const ParticleEffect& p : stateData.prepareFx)
            fx->AddPoolPrefab(p.prefab, PREPARE_PRELOAD, PREPARE_LIMIT);
        fx->AddPoolPrefab(stateData.projectile.prefab, PROJECTILE_PRELOAD, PROJECTILE_LIMIT);
    }
}

void SpecialCombo1State::EnterState(StateParamPtr) {
    _parent->FoceFacingRight();
    _parent->PlayAnimation(AnimationIndex::SPECIAL_COMBO_1);
    _camera_normal = _ActiveKiPush = false;
    _runStateTime = 0;
    prepareFxIndex = 0;
    prepareFxLength = int(stateData.prepareFx.size());
    StateSpawn::CutInStart(*_parent);
    _parent->PlaySound(SoundIndex::SPECIAL_SKILL_CHARGE); // the cut-in's sting
}

void SpecialCombo1State::ExcuseState() {
    // Loops so that a long frame spawns all effects that are due. An entry that is not yet due
    // blocks those after it, so the list needs ascending timeCreate values.
    while (prepareFxIndex < prepareFxLength &&
           _runStateTime > stateData.prepareFx[size_t(prepareFxIndex)].timeCreate) {
        const ParticleEffect& p = stateData.prepareFx[size_t(prepareFxIndex)];
        engine::Transform* t = StateSpawn::SpawnAt(*_parent, p.prefab, p.offset, _parent->GetOpDirection());
        // Only effects that do not end themselves are kept, for ExitState to return.
        if (t && !p.isAutoDestroy) prepareFxSpawn.push_back(t);
        ++prepareFxIndex;
    }
    const Projectile& shot = stateData.projectile;
    // With timeCreate 1.2 the cut-in ends once the timer passes 0.7; a timeCreate below 0.5 ends
    // it on the first update.
    if (!_camera_normal && _runStateTime > shot.timeCreate - CAMERA_LEAD) {
        _camera_normal = true;
        StateSpawn::CutInEnd(*_parent);
    }
    if (!_ActiveKiPush && _runStateTime > shot.timeCreate) {
        _ActiveKiPush = true;
        engine::Transform* t =
            StateSpawn::SpawnAt(*_parent, shot.prefab, shot.offset, _parent->GetOpDirection());
        if (BaseSkill* skill = StateSpawn::SkillOf(t)) {
            kiPush_obj = skill;
            skill->InitSkill(_parent, nullptr);
        } else if (t) {
            // A spawned object without a BaseSkill cannot be launched, so it goes straight back.
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->DespawnPrefab(t);
        }
        BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
    }
    _runStateTime += engine::Time::deltaTime;
}

void SpecialCombo1State::CheckNextState() {
    if (_runStateTime <= stateData.endTime) return;
    OnEnd();
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

void SpecialCombo1State::ExitState() {
    if (BaseSkill* skill = kiPush_obj.Get())
        if (!stateData.projectile.isAutoDestroy) skill->GetDestroy();
    // Dropped even when the wave ends itself, so a later run does not act on an old wave.
    kiPush_obj.Reset();
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) {
        fx->DespawnPrefabs(prepareFxSpawn);
    } else {
        prepareFxSpawn.clear();
    }
    // Leaving before the camera step, for example through a hit, must still end the cut-in; the
    // flag prevents a second end.
    if (!_camera_normal) {
        _camera_normal = true;
        StateSpawn::CutInEnd(*_parent);
    }
}

} // namespace vaeloria
