#pragma once
// A table entry whose state behaviour is still to come: like NullState it does nothing, but it carries the
// identifier of the entry it fills, so the table, the alerts and the state read-outs are already right.
#include "game/fighter/BasicState.h"

namespace vaeloria {

class PendingState : public BasicState {
public:
    explicit PendingState(StateID id) : BasicState(id) {}
};

} // namespace vaeloria
