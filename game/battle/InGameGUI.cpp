#include "game/battle/InGameGUI.h"

#include "game/audio/AudioManager.h"
#include "game/audio/VibrateManager.h"

namespace vaeloria {

void InGameGUI::warning_mana(bool onSound) {
    // A repeated warning keeps the box up for 1 s after the latest one.
    CancelInvoke("warning_off");
    Invoke("warning_off", 1.0f, [this] { warningShown = false; });
    warningShown = true;
    if (onSound) AudioManager::I()->PlaySound(MenuSoundIndex::WARNING);
    VibrateManager::I()->VibrateHard();
}

} // namespace vaeloria
