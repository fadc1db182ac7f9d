#pragma once
// The battle HUD's manager.
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    // Shows or hides the pause button (hidden during cinematic freezes).
    void ActivePause(bool active) { pauseButtonShown = active; }
    bool pauseButtonShown = true;
};

} // namespace vaeloria
