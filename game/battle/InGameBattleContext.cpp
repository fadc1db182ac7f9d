/*
 * Forwards fighter cues to the battle's singletons and keeps no state of its own, so nothing here
 * goes stale between fights. Camera cues are dropped while the manager has no controller.
 */
#include "game/battle/InGameBattleContext.h"

#include "game/battle/CameraControl.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"

namespace vaeloria {

InGameBattleContext& InGameBattleContext::Instance() {
    static InGameBattleContext instance;
    return instance;
}

void InGameBattleContext::ShakeCamera(CameraShakeKind kind) {
    CameraControl* cam = InGameManager::I()->camControl.Get();
    if (!cam) return;
    switch (kind) {
    case CameraShakeKind::SHORT:
        cam->ShakeShort();
        break;
    case CameraShakeKind::NORMAL:
        cam->ShakeNormal();
        break;
    }
}

void InGameBattleContext::CameraShowTarget(engine::Transform* target, float rotationDeg) {
    if (CameraControl* cam = InGameManager::I()->camControl.Get()) cam->ShowTarget(target, rotationDeg);
}

void InGameBattleContext::CameraShowAll() {
    if (CameraControl* cam = InGameManager::I()->camControl.Get()) cam->ShowAll();
}

// Null when that side has no panel.
FighterPanel* InGameBattleContext::SidePanel(bool p1) {
    InGameGUI* gui = InGameGUI::I();
    return (p1 ? gui->p1Hub : gui->p2Hub).Get();
}

void InGameBattleContext::WarnLowKi(bool withSound) {
    InGameGUI::I()->warning_mana(withSound);
}

// Only raises a flag that the HUD's end sequence waits on. ActEndFight clears both landing flags,
// so EndFight has to come before either landing.
void InGameBattleContext::LoserLanded() {
    InGameGUI::I()->startShowDeadOne = true;
}

void InGameBattleContext::WinnerLanded() {
    InGameGUI::I()->startShowDeadTwo = true;
}

void InGameBattleContext::EndFight(bool isPlayerWin) {
    InGameGUI::I()->ActEndFight(isPlayerWin);
}

// Showing is a request: the HUD keeps the button hidden after the end, in a replay or while
// paused.
void InGameBattleContext::ShowPauseButton(bool show) {
    InGameGUI::I()->ActivePause(show);
}

// Has no effect until both fighters are ready, and then starts the fight once.
void InGameBattleContext::StartFight() {
    InGameManager::I()->StartFight();
}

void InGameBattleContext::PauseGame(bool isPause) {
    InGameManager::PauseGame(isPause);
}

// A reference into the current manager: writes land there, so fetch it anew rather than keep it
// across battles.
int& InGameBattleContext::TeleAtkCounter() {
    return InGameManager::I()->TeleAtkCounter;
}

bool& InGameBattleContext::PlayerTeleport() {
    return InGameManager::I()->player_teleport;
}

} // namespace vaeloria
