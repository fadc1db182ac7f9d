/*
 * Runs the pause page over a battle: it pauses play when it walks in, releases it on resume, and
 * flips the sound, music and vibration switches in between. The battle is reached through the
 * BattleExits hooks, each tested before it is called, so an unbound one is skipped. The toggles
 * show what DataManager reports, whether the change came from a press here or from the settings
 * dialog.
 */
#include "game/ui/screens/PauseView.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/MenuNavigation.h"

#include "engine/assets/FieldSet.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/BattleExits.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/SettingToggles.h"

namespace vaeloria {

PauseView::PauseView() {
    Handle("OnResume", [this] { OnResume(); });
    Handle("OnExit", [this] { OnExit(); });
    Handle("OnSound", [this] { OnSound(); });
    Handle("OnMusic", [this] { OnMusic(); });
    Handle("OnVibrate", [this] { OnVibrate(); });
    Handle("OnControl", [this] { OnControl(); });
    Handle("OnSetting", [this] { OnSetting(); });
}

void PauseView::ShowToggles() {
    ShowToggle(Sound, DataManager::IsSoundOn());
    ShowToggle(Music, DataManager::IsMusicOn());
    ShowToggle(Vibrate, DataManager::IsVibrateOn());
}

// Paired with OnDisable through the token. Changes made while the page is disabled do not reach
// it, and Setup draws the toggles afresh.
void PauseView::OnEnable() {
    // The settings dialog can change the same switches above this page.
    _settingsToken = DataManager::SettingsChanged().Subscribe([this] { ShowToggles(); });
}

void PauseView::OnDisable() {
    DataManager::SettingsChanged().Unsubscribe(_settingsToken);
}

void PauseView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void PauseView::Setup(std::shared_ptr<ViewParams>) {
    ShowToggles();
}

void PauseView::OnSound() {
    // The switch is flipped before the click is asked for, so the click falls under the new
    // setting; the toggle is drawn from the value read back.
    DataManager::SetSoundOn(!DataManager::IsSoundOn());
    ShowToggle(Sound, DataManager::IsSoundOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void PauseView::OnMusic() {
    DataManager::SetMusicOn(!DataManager::IsMusicOn());
    ShowToggle(Music, DataManager::IsMusicOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void PauseView::OnVibrate() {
    DataManager::SetVibrateOn(!DataManager::IsVibrateOn());
    ShowToggle(Vibrate, DataManager::IsVibrateOn());
    PlayMenuSound(MenuSoundIndex::CLICK);
}

void PauseView::OnControl() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::ControlDialog);
}

bool PauseView::PreWalkIn() {
    if (BattleExits::pauseGame) BattleExits::pauseGame(true);
    return true;
}

void PauseView::Update() {
    if (ViewManager::I()->shownView() != this || !MenuNavigation::BackKeyDown()) return;
    // An open dialog takes the key first, so one press does not both close it and resume the
    // battle.
    if (BaseDialog* top = DialogManager::I()->TopDialog()) {
        top->OnBackKey();
        return;
    }
    OnResume();
}

void PauseView::OnResume() {
    if (BattleExits::pauseGame) BattleExits::pauseGame(false);
    if (BattleExits::resumeHud) BattleExits::resumeHud();
    ViewManager::BackEmptyWithView(ViewIndex::EmptyView);
}

// Versus and training share the last return, which also catches a number outside the enum.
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
    if (RQ_Interface* ads = RQ_Interface::Current()) ads->Interstitial_Show();
    PlayMenuSound(MenuSoundIndex::CLICK);
    AudioManager::I()->StopMusic();
    GameManager* gm = GameManager::I();
    // The target view is handed over before the scene changes; leaving a tournament battle, for
    // instance, passes TournamentView.
    gm->ClearToMenu(ExitViewFor(int(gm->gameMode)));
    if (BattleExits::changeScene) BattleExits::changeScene();
}

void PauseView::DeclareFields(engine::FieldBuilder<PauseView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("Sound", &PauseView::Sound)
        .Field("Music", &PauseView::Music)
        .Field("Vibrate", &PauseView::Vibrate);
}

} // namespace vaeloria
