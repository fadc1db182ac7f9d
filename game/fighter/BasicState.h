#pragma once
// One state of a fighter's state machine. The base versions do nothing; CanEnterState says yes.
//   LoadConfigData  read this state's record from the fighter's definition (again after a transformation)
//   EnterState      entered with an argument (may be null)
//   ExcuseState     the state's per-frame work (timers, movement, spawning)
//   CheckNextState  decide whether to leave, after ExcuseState in the same frame
//   RefreshState    an event for the running state without re-entering it
//   ExitState       left for another state
#include "game/fighter/StateID.h"
#include "game/fighter/StateParam.h"

namespace vaeloria {

class BasicState {
public:
    explicit BasicState(StateID id) : _stateID(id) {}
    virtual ~BasicState() = default;

    StateID ID() const { return _stateID; }

    virtual void LoadConfigData() {}
    virtual void CheckNextState() {}
    virtual void RefreshState(StateParamPtr reloadData) {}
    virtual void ExcuseState() {}
    virtual void EnterState(StateParamPtr runData) {}
    virtual void ExitState() {}
    virtual bool CanEnterState() { return true; }

protected:
    StateID _stateID;
};

// Fills entry 0 of every state table; current from construction until the intro.
class NullState : public BasicState {
public:
    NullState() : BasicState(StateID::NULL_STATE) {}
};

} // namespace vaeloria
