/*
 * Turns the menu's button events into screen switches, dialogs and rewards. The constructor binds
 * event names to methods; a mode button stores the game mode before it switches view, because
 * versus and training open the same screen. The free money path runs through callbacks: the
 * offer's answer starts a video, and its result pays into the save and then redraws the balance.
 * Update hands the back key to the top dialog first, and asks about quitting only when no dialog
 * is open.
 */
#include "game/ui/screens/MenuView.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldSet.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/MenuNavigation.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/DailyLoginDialog.h"
#include "game/ui/screens/FreeMoneyDialog.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

MenuView::MenuView() {
    Handle("OnStartGame", [this] { OnStartGame(); });
    Handle("OnVersus", [this] { OnVersus(); });
    Handle("OnTraning", [this] { OnTraning(); });
    Handle("OnTournament", [this] { OnTournament(); });
    Handle("OnStory", [this] { OnStory(); });
    Handle("OnShopSkin", [this] { OnShopSkin(); });
    Handle("OnLuckyWheel", [this] { OnLuckyWheel(); });
    Handle("OnSetting", [this] { OnSetting(); });
    Handle("CheckUnlockNew", [this] { CheckUnlockNew(); });
    Handle("OnDailyLogin", [this] { OnDailyLogin(); });
    Handle("OnFreeMoney", [this] { OnFreeMoney(); });
}

void MenuView::Setup(std::shared_ptr<ViewParams>) {
    Refresh();
}

void MenuView::Refresh() {
    if (engine::Text* t = LBL_MONEY.Get()) t->SetText(MenuBalanceText());
    // Today's date is asked for at each call, so a badge hidden after collecting comes back with
    // the first refresh on a later day.
    if (engine::GameObject* badge = DAILY_BADGE.Get())
        badge->SetActive(
            !DailyLoginDialog::CollectedOn(DataManager::I()->saveData, DailyLoginDialog::Today()));
}

bool MenuView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::MENU);
    return true;
}

void MenuView::WalkedIn() {
    // Taking the notice uses it up, so it is kept in a local; a second call here would come back
    // empty.
    std::string notice = TakeSaveNotice();
    if (!notice.empty())
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>("Saved Game", notice));
}

void MenuView::Update() {
    // The menu view's object stays active while the other views of its group show, so this serves every
    // menu screen. With a dialog open the back key belongs to the dialog (MenuNavigation).
    // Not while a switch or a scene change is under way (nothing on screen takes input then).
    ViewManager* vm = ViewManager::I();
    if (vm->loadedGroup != ViewGroupIndex::MainViewGroup || !vm->shownView()) return;
    if (!MenuNavigation::BackKeyDown()) return;
    if (BaseDialog* top = DialogManager::I()->TopDialog()) {
        // The dialog decides what back means for it, and the return keeps the same key press from
        // also opening the quit question.
        top->OnBackKey();
        return;
    }
    ExitGame();
}

void MenuView::OnStartGame() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ViewManager::SwitchView(ViewIndex::SelectModeView);
}

void MenuView::OnVersus() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->gameMode = GameMode::VERSUS;
    ViewManager::SwitchView(ViewIndex::VersusView);
}

void MenuView::OnTraning() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->gameMode = GameMode::TRAINING;
    ViewManager::SwitchView(ViewIndex::VersusView);
}

void MenuView::OnTournament() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->gameMode = GameMode::TOURNAMENT;
    ViewManager::SwitchView(ViewIndex::TournamentView);
}

void MenuView::OnStory() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameManager::I()->gameMode = GameMode::CHALLENGES;
    ViewManager::SwitchView(ViewIndex::ChallengesView);
}

void MenuView::OnShopSkin() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Reset before the switch, so an id left from earlier use does not carry over into the shop.
    GlobalData::char_id = 0;
    ViewManager::SwitchView(ViewIndex::ShopView);
}

void MenuView::OnLuckyWheel() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ViewManager::SwitchView(ViewIndex::LukyWheel);
}

void MenuView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void MenuView::OnDailyLogin() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::DailyLoginDialog);
}

void MenuView::OnFreeMoney() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // The answer can arrive after this method has returned, so the callback holds a Ref and tests
    // it instead of using a bare this pointer.
    engine::Ref<MenuView> self(this);
    DialogManager::Show(DialogIndex::FreeMoneyDialog,
                        std::make_shared<YesNoDialogParams>("", "", [self](bool yes) {
                            if (self) self->GetFreeMoney(yes);
                        }));
}

void MenuView::GetFreeMoney(bool yes) {
    if (!yes) return;
    RQ_Interface* ads = RQ_Interface::Current();
    // No ad service and no ready video end the same way: a warning and a message, with nothing
    // paid.
    if (!ads || !ads->canRewardView()) {
        PlayMenuSound(MenuSoundIndex::WARNING);
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>(
                                "Reward Failed", "Reward Ads not Available. Come back tomorrow!"));
        return;
    }
    engine::Ref<MenuView> self(this);
    ads->Reward_Show([self](bool watched) {
        if (!watched) {
            PlayMenuSound(MenuSoundIndex::WARNING);
            DialogManager::Show(
                DialogIndex::MessageDialog,
                std::make_shared<MessageDialogParams>("Reward Failed", "Check your network and try again!"));
            return;
        }
        // The payment goes to the DataManager singleton and does not need this view, so it is made
        // even if the menu is gone when the video ends. Only the redraw depends on the reference.
        DataManager::I()->AddKroni(FreeMoneyDialog::AMOUNT);
        PlayMenuSound(MenuSoundIndex::CHEER);
        if (MenuView* v = self.Get()) v->Refresh();
    });
}

// Gives at most one fighter per call, the first in table order rather than the cheapest. With a
// balance of 500 and locked rows priced 800, 300 and 100, the 800 row is skipped and the 300 one
// is given; since nothing is deducted, a later call with the same balance gives the 100 one.
void MenuView::CheckUnlockNew() {
    auto table = ConfigDataManager::configWarrior;
    if (!table) return;
    for (const auto& row : table->records) {
        // A fighter that is not in the game yet cannot be given away.
        if (row.price_type == PriceType::COMMING_SOON) continue;
        if (IsFighterUnlocked(row.id) || row.unlock_price > MenuBalance()) continue;
        GiveFighter(row.id);
        GameManager::I()->showUnlockWarrior = row.id;
        GameManager::I()->queuViewIndex = ViewIndex::MenuView;
        ViewManager::SwitchView(ViewIndex::UnlockFighterView);
        // showUnlockWarrior holds a single id, so a second gift in the same pass would overwrite
        // the first before it is shown.
        return;
    }
}

void MenuView::ExitGame() {
    engine::Ref<MenuView> self(this);
    DialogManager::Show(
        DialogIndex::YesNoDialog,
        std::make_shared<YesNoDialogParams>("Exit Game", "Do you want to quit game?", [self](bool yes) {
            if (self) self->DoExit(yes);
        }));
}

void MenuView::DoExit(bool yes) {
    if (yes) engine::Application::Quit();
}

void MenuView::DeclareFields(engine::FieldBuilder<MenuView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_MONEY", &MenuView::LBL_MONEY).Field("DAILY_BADGE", &MenuView::DAILY_BADGE);
}

} // namespace vaeloria
