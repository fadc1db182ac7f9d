#pragma once
// What the two hit reactions share: the blow's data and push, the direction the victim is driven, the stun
// timer and its end. Subclasses set the push up on entry and refresh; the twins decide what the end means.
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class HitReactionState : public BasicState {
public:
    HitReactionState(StateID id, FighterControl* parent) : BasicState(id), _parent(parent) {}

    // Alive and stunned longer than hitData.stunTime: StunOver().
    void CheckNextState() override;

    PushData movePushData;
    HitData hitData; // a copy: the reaction outlives nothing it points into
    engine::Vector2 hitDirection;
    float _runStateTime = 0;
    float _hitSpeed = 0; // units/s, decaying in proportion to itself

protected:
    // The player goes idle; the NPC's bot ends its task.
    virtual void StunOver() = 0;
    // On entering a reaction: the NPC's bot drops what it was doing. The player has nothing to drop.
    virtual void HitTaken() {}
    // Takes the blow's data and push row from a HitSatetParam; false (nothing changed) without one.
    bool TakeHit(const StateParamPtr& param, engine::Vector3* atkDirection = nullptr);
    // Turns hitDirection up by pushDirection degrees on either side (mirrored for a push to the left).
    void TurnByPushDirection();

    FighterControl* _parent;
};

} // namespace vaeloria
