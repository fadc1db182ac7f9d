#pragma once
// The player's ki beam: refused with the silent low-ki warning; every press of "PUSH_KI" while the beam
// exists is one push; the struggle sounds and shows the push button; idle at the end time.
#include "game/fighter/states/ki/KiBeamState.h"

namespace vaeloria {

class PlayerControl;

class PlayerKiBeamState : public KiBeamState {
public:
    explicit PlayerKiBeamState(PlayerControl* parent);

protected:
    void OnShortOfKi() override;
    void Push(BaseSkill& beam, float dt) override;
    void EndAtEndTime() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
