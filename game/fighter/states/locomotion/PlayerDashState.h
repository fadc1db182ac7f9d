#pragma once
// The player's dash on the teleport button: costs ki, holds still for 0.1 s, then bursts toward where the
// opponent was (or where the stick points), slowing down over the definition's distance.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class PlayerControl;

class PlayerDashState : public BasicState {
public:
    static constexpr float WAIT_SECONDS = 0.1f; // the wind-up before the dash moves
    static constexpr float PUSH_SECONDS = 0.5f; // the whole dash
    static constexpr float DECAY = 20.0f; // speed loss per second, as a share of speed per unit of distance

    explicit PlayerDashState(PlayerControl* parent) : BasicState(StateID::DASH_STATE), _parent(parent) {}

    DashStateData dash_data;
    float _waitTime = 0, _pushTime = 0, _runStateTime = 0, _pushSpeed = 0, _distance = 0;
    bool _isHitOP = false;
    bool endWaitTime = false;
    engine::Vector2 _directionVector; // unit
    engine::Vector2 vec_temp;         // this frame's displacement

    void LoadConfigData() override;
    // Only with ki for the cost; otherwise the low-ki warning (with its sound) and no.
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    void Finish();
    PlayerControl* _parent;
};

} // namespace vaeloria
