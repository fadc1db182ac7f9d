#pragma once
// The NPC's normal hit reaction: the bot drops its task when hit and ends it after the stun.
#include "game/fighter/states/reaction/HitNormalState.h"

namespace vaeloria {

class NpcControl;

class NPCHitNormalState : public HitNormalState {
public:
    explicit NPCHitNormalState(NpcControl* parent);

protected:
    void StunOver() override;
    void HitTaken() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
