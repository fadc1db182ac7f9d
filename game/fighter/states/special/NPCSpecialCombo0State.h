#pragma once
// The NPC's first blow of the special combo: a miss ends its bot's task with the combo, so the bot does not
// start the same combo again at once.
#include "game/fighter/states/special/SpecialCombo0State.h"

namespace vaeloria {

class NpcControl;

class NPCSpecialCombo0State : public SpecialCombo0State {
public:
    explicit NPCSpecialCombo0State(NpcControl* parent);

protected:
    void OnMissed() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
