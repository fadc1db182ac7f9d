#pragma once
// The NPC's hard hit reaction: the bot drops its task when hit and ends it after the stun.
#include "game/fighter/states/reaction/HitHardState.h"

namespace vaeloria {

class NpcControl;

class NPCHitHardState : public HitHardState {
public:
    explicit NPCHitHardState(NpcControl* parent);

protected:
    void StunOver() override;
    void HitTaken() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
