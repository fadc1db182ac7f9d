#include "game/ui/screens/PauseView.h"

#include "engine/assets/FieldSet.h"
#include "game/audio/AudioManager.h"
#include "game/ui/BattleExits.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

PauseView::PauseView() {
    Handle("OnResume", [this] { OnResume(); });
    Handle("OnExit", [this] { OnExit(); });
    for (const char* later : {"OnSound", "OnMusic", "OnVibrate", "OnControl"})
        Handle(later, [] { PlayMenuSound(MenuSoundIndex::CLICK); });
}

bool PauseView::PreWalkIn() {
    if (BattleExits::pauseGame) BattleExits::pauseGame(true);
    return true;
}

void PauseView::OnResume() {
    if (BattleExits::pauseGame) BattleExits::pauseGame(false);
    if (BattleExits::resumeHud) BattleExits::resumeHud();
    ViewManager::BackEmptyWithView(ViewIndex::EmptyView);
}

ViewIndex PauseView::ExitViewFor(int gameMode) {
    switch (GameMode(gameMode)) {
    case GameMode::TOURNAMENT:
        return ViewIndex::TournamentView;
    case GameMode::CHALLENGES:
        return ViewIndex::ChallengesView;
    case GameMode::BOSS:
        return ViewIndex::BossView;
    case GameMode::VERSUS:
    case GameMode::TRAINING:
        break;
    }
    return ViewIndex::VersusView;
}

void PauseView::OnExit() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    AudioManager::I()->StopMusic();
    GameManager* gm = GameManager::I();
    gm->ClearToMenu(ExitViewFor(int(gm->gameMode)));
    if (BattleExits::changeScene) BattleExits::changeScene();
}

void PauseView::DeclareFields(engine::FieldBuilder<PauseView>& fields) {
    View::DeclareViewFields(fields);
}

} // namespace vaeloria
