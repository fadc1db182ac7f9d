#pragma once
// The battle's side of the fighters' BattleContext: each cue goes to the battle's manager, its HUD or its
// camera controller, found when the cue comes (a battle scene may be rebuilt between two fights). Installed
// once by the program's set-up.
#include "game/fighter/BattleContext.h"

namespace vaeloria {

class InGameBattleContext : public BattleContext {
public:
    // The one instance the program installs.
    static InGameBattleContext& Instance();

    void ShakeCamera(CameraShakeKind kind) override;
    void CameraShowTarget(engine::Transform* target, float rotationDeg) override;
    void CameraShowAll() override;

    FighterPanel* SidePanel(bool p1) override;
    void WarnLowKi(bool withSound) override;
    void LoserLanded() override;
    void WinnerLanded() override;
    void EndFight(bool isPlayerWin) override;
    void ShowPauseButton(bool show) override;

    void StartFight() override;
    void PauseGame(bool isPause) override;

    int& TeleAtkCounter() override;
    bool& PlayerTeleport() override;
};

} // namespace vaeloria
