#pragma once
#include "game/fighter/states/bout/IntroState.h"

namespace vaeloria {

class NpcControl;

// The NPC's intro: the shared entrance as is.
class NPCIntroState : public IntroState {
public:
    explicit NPCIntroState(NpcControl* parent);
};

} // namespace vaeloria
