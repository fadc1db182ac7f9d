#include "game/battle/InGameManager.h"

#include "engine/routine/Routine.h"
#include "game/audio/AudioManager.h"
#include "game/battle/InGameGUI.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/InputGUIHandle.h"

namespace vaeloria {

namespace {
engine::Routine StartFightRoutine(InGameManager* self) {
    InGameGUI::I()->showTopbar(true, true);
    AudioManager::I()->PlaySound(MenuSoundIndex::READY);
    co_await engine::WaitSeconds(0.3f);
    // The ready banner plays here (1 s in, 1 s out).
    co_await engine::WaitSeconds(1.5f);
    InputGUIHandle::I()->ShowControl(true);
    co_await engine::WaitSeconds(0.5f);
    AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
    co_await engine::WaitSeconds(2.0f);
    InGameGUI::I()->ActivePause(true);
    if (BaseCharacter* p = self->playerP1.Get()) p->OnStartFight();
    if (BaseCharacter* n = self->npcP2.Get()) n->OnStartFight();
}
} // namespace

void InGameManager::StartFight() {
    BaseCharacter* p = playerP1.Get();
    BaseCharacter* n = npcP2.Get();
    if (fightStarted || !p || !n || !p->readyFight || !n->readyFight) return;
    fightStarted = true;
    StartCoroutine(StartFightRoutine(this), "_startFight");
}

} // namespace vaeloria
