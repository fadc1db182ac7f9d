#pragma once
// SUPER_ATK_STATE, shared by both sides, reached only through the opener's queue: the heavy blow with a
// short step forward, and an optional projectile at its data's time. Any refresh (a blocked blow, the clip's
// next blow) starts the step and the timer over without replaying the clip.
#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class SuperAtkState : public BasicState {
public:
    float _runStateTime = 0;
    SuperATKData stateData;
    PushData movePushData; // the WEAK_ATTACK row
    float _moveSpeed = 0;  // units/s, decaying linearly
    engine::Vector2 _moveDirection;
    engine::Ref<engine::Transform> projectileSpawn; // spawned in this use, null before
    bool _activeProjectile = false;                 // the projectile of this use has been spawned

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit SuperAtkState(FighterControl* parent) : BasicState(StateID::SUPER_ATK_STATE), _parent(parent) {}
    void Restart();

    FighterControl* _parent;
};

} // namespace vaeloria
