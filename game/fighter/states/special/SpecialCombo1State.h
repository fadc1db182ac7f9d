#pragma once
// SPECIAL_COMBO_1, shared by both sides: the finisher of a special combo whose first blow landed. A cut-in
// with its prepare effects, released 0.5 s before the projectile (a push wave) is thrown at its timeCreate;
// idle at endTime. On exit the wave (unless it ends itself) and the kept prepare effects go back.
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class BaseSkill;
class FighterControl;

class SpecialCombo1State : public BasicState {
public:
    static constexpr float CAMERA_LEAD = 0.5f; // seconds before the projectile the cut-in ends
    static constexpr int PREPARE_PRELOAD = 1, PREPARE_LIMIT = 5, PROJECTILE_PRELOAD = 1, PROJECTILE_LIMIT = 1;

    float _runStateTime = 0;
    SpecialComboSkillData stateData; // empty unless the fighter's special is Combo
    std::vector<engine::Ref<engine::Transform>> prepareFxSpawn;
    engine::Ref<BaseSkill> kiPush_obj;
    bool _ActiveKiPush = false;
    int prepareFxIndex = 0;
    int prepareFxLength = 0;
    bool _camera_normal = false; // the cut-in has ended

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

protected:
    explicit SpecialCombo1State(FighterControl* parent)
        : BasicState(StateID::SPECIAL_COMBO_1), _parent(parent) {}
    // The finisher's end, before the change to idle.
    virtual void OnEnd() {}

    FighterControl* _parent;
};

} // namespace vaeloria
