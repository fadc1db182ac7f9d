#pragma once
// The battle HUD's manager.
#include "engine/core/Engine.h"
#include "game/battle/Hub.h"
#include "game/frame/SingletonMono.h"


namespace vaeloria {

class InGameGUI : public SingletonMono<InGameGUI> {
public:
    engine::Ref<Hub> p1Hub; // the player's panel (left)
    engine::Ref<Hub> p2Hub; // the AI fighter's panel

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

    // The loser's death handler starts the end of the fight: the pause button goes away and the outcome is
    // kept for the end sequence. Only the first call of a battle counts.
    void ActEndFight(bool isPlayerWin) {
        if (endFightStarted) return;
        endFightStarted = true;
        playerWon = isPlayerWin;
        startShowDeadOne = startShowDeadTwo = false;
        ActivePause(false);
    }
    bool endFightStarted = false;
    bool playerWon = false;

    // The end sequence waits on these: the loser lies on the ground, then the winner stands in its win pose.
    bool startShowDeadOne = false;
    bool startShowDeadTwo = false;

    // The missing-ki warning of a refused move: shown for 1 s after the latest call, with the menu's
    // warning sound when onSound and a strong vibration either way.
    void warning_mana(bool onSound);
    bool warningShown = false;
};

} // namespace vaeloria
