#pragma once
// The battle HUD's manager.
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    // Shows or hides the pause button (hidden during cinematic freezes).
    void ActivePause(bool active) { pauseButtonShown = active; }
    bool pauseButtonShown = true;

    // Shows or hides the top bar (fighter panels). `ontween` slides it in; without, it jumps to its end.
    // The bar itself is built with the HUD; until then only the wanted state is kept.
    void showTopbar(bool isShow, bool ontween) {
        topbarShown = isShow;
        topbarTweened = isShow && ontween;
    }
    bool topbarShown = true;
    bool topbarTweened = false;
};

} // namespace vaeloria
