#pragma once
// A table entry whose state behaviour is still to come: it carries the identifier of the entry it fills, so
// the table, the alerts and the state read-outs are already right, but it cannot be entered — a fighter sent
// there would stand frozen for the rest of the fight, so the bot and the controls see it as unavailable.
#include "game/fighter/BasicState.h"

namespace vaeloria {

class PendingState : public BasicState {
public:
    explicit PendingState(StateID id) : BasicState(id) {}
    bool CanEnterState() override { return false; }
};

} // namespace vaeloria
