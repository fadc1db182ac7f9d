#pragma once
// The NPC's special-combo finisher: its end also ends the bot's task, then idle.
#include "game/fighter/states/special/SpecialCombo1State.h"

namespace vaeloria {

class NpcControl;

class NPCSpecialCombo1State : public SpecialCombo1State {
public:
    explicit NPCSpecialCombo1State(NpcControl* parent);

protected:
    void OnEnd() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
