#pragma once
#include "game/fighter/states/bout/IntroState.h"

namespace vaeloria {

class PlayerControl;

// The player's intro: the shared entrance as is.
class PlayerIntroState : public IntroState {
public:
    explicit PlayerIntroState(PlayerControl* parent);
};

} // namespace vaeloria
