#pragma once
// The NPC's transformation: chosen by its bot once addKiVol reaches tranformNeedKi, with or without the
// power-up of its form. Its bot decides what follows the end time.
#include "game/fighter/states/power/TransformState.h"

namespace vaeloria {

class NpcControl;

class NPCTransformState : public TransformState {
public:
    explicit NPCTransformState(NpcControl* parent);

    bool CanEnterState() override;
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
