#pragma once
// What a fighter asks of the battle it fights in: the camera's shakes and framings, the HUD's cues, the
// pause, the start of the fight, and the two counters the fighters' rules share across both sides. The
// fighter side owns this contract so that it never includes battle/; the battle implements it
// (battle/InGameBattleContext) and the program installs it at set-up, before any fighter is built.
//
// Without an installed battle (a fighter on its own in a tool) every cue does nothing and the counters
// live in a stand-in, so fighter code never checks for one.
#include "engine/core/Engine.h"

namespace vaeloria {

class FighterPanel;

enum class CameraShakeKind { SHORT, NORMAL };

class BattleContext {
public:
    virtual ~BattleContext() = default;

    // The installed battle (never null).
    static BattleContext& Current();
    // Installs `battle` (null: back to the stand-in). It must outlive every fighter.
    static void Install(BattleContext* battle);

    // --- camera
    virtual void ShakeCamera(CameraShakeKind kind) {}
    // A cut-in: the camera frames `target` alone at `rotationDeg`; ShowAll frames both fighters again.
    virtual void CameraShowTarget(engine::Transform* target, float rotationDeg) {}
    virtual void CameraShowAll() {}

    // --- HUD
    virtual FighterPanel* SidePanel(bool p1) { return nullptr; } // the panel of player 1's side or player 2's
    virtual void WarnLowKi(bool withSound) {}                    // a move was refused for lack of ki
    virtual void LoserLanded() {}                                // the loser lies in its dead pose
    virtual void WinnerLanded() {}                               // the winner stands in its win state
    virtual void EndFight(bool isPlayerWin) {}                   // the first death of the battle
    virtual void ShowPauseButton(bool show) {}                   // hidden while a fighter freezes the fight

    // --- the fight
    virtual void StartFight() {} // a fighter's intro is over
    // Freezes (true) or releases every pause-aware object of the battle (BaseObject's broadcast).
    virtual void PauseGame(bool isPause);

    // --- counters both fighters' rules share
    // Teleport attacks of both fighters since the last completed four-hit combo.
    virtual int& TeleAtkCounter() { return _teleAtkCounter; }
    // The player's fighter is mid-teleport (the bot's melee test reads it).
    virtual bool& PlayerTeleport() { return _playerTeleport; }

private:
    int _teleAtkCounter = 0;
    bool _playerTeleport = false;
};

} // namespace vaeloria
