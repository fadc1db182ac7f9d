#pragma once
// COUNTER_STATE: the counter stance. For canCounterTime seconds a counterable blow is turned back on the
// attacker (the hit path does that and refreshes this state); the counter attack follows.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class CounterState : public BasicState {
public:
    explicit CounterState(FighterControl* parent);

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    // The counter fired (inside the window only): on to the first counter attack, after a teleport when the
    // data asks.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

    float _runStateTime = 0;
    float _counterSpeed = 0; // units/s, decaying linearly
    engine::Vector2 _counterDirection;
    CounterPrepareStateData stateData;
    PushData movePushData;

protected:
    FighterControl* _parent;
};

} // namespace vaeloria
