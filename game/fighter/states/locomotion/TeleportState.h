#pragma once
// TELEPORT_STATE: vanish, reappear next to the opponent (a side given by the argument, or behind it), then
// go on to the queued state. With a TeleportSateParam the sender chose direction and time and no ki is
// spent; without one (the player's own teleport) the fighter's data gives the time and its ki cost is paid.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"
#include "game/frame/GameEnums.h"

namespace vaeloria {

class FighterControl;

class TeleportState : public BasicState {
public:
    static constexpr float END_DELAY = 0.08f; // seconds from reappearing to leaving the state

    explicit TeleportState(FighterControl* parent);

    void LoadConfigData() override;
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

    TeleportStateData stateData;
    float _runStateTime = 0;
    float _teleportMoveTime = 0; // when the fighter reappears
    float _teleportEndTime = 0;  // when the state ends
    Direction _teleportDirection = Direction::NONE;
    bool isDashed = false; // reappeared already
    bool stopFacing = false;

protected:
    // The player marks the battle while it is away; the NPC does not.
    virtual void OnReappear() {}
    FighterControl* _parent;
};

} // namespace vaeloria
