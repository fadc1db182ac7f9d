/*
 * Connects the spin controller to the page's buttons and status line. The controller decides which
 * kind of round is open and reports it through the hooks bound in Start; each display hook shows
 * at most one of the free button, the video button and the countdown. Spins go back to the
 * controller through ValidateRound, directly for a free spin and after a watched video for an
 * extra one. While the wheel is spinning, the page's buttons do nothing.
 */
#include "game/ui/screens/LuckyWheelView.h"

#include "engine/assets/FieldSet.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/MiniGame_Controller.h"

namespace vaeloria {

namespace {
void Failed(const char* text) {
    PlayMenuSound(MenuSoundIndex::WARNING);
    DialogManager::Show(DialogIndex::MessageDialog,
                        std::make_shared<MessageDialogParams>("Reward Failed", text));
}
} // namespace

LuckyWheelView::LuckyWheelView() {
    Handle("OnSpin", [this] { OnSpin(); });
    Handle("OnViewAdsSpin", [this] { OnViewAdsSpin(); });
    Handle("OnSetting", [this] { OnSetting(); });
    Handle("OnBack", [this] { OnBack(); });
}

void LuckyWheelView::Start() {
    MiniGame_Controller* c = SpinControler.Get();
    if (!c) return;
    // A null part matches none of the three objects, so they are all hidden during the spin.
    c->_DisableAllObj = [this] { ShowOnly(nullptr, "Good luck!"); };
    c->_OnUpdateFreeRounds = [this] { ShowOnly(BTN_FREE_SPIN.Get(), "Your free spin is ready!"); };
    c->_OnUpdateVideoRound = [this] {
        // Looked up again at each call, since the controller may be gone by then; the count then
        // reads 0.
        MiniGame_Controller* m = SpinControler.Get();
        const int left = m ? m->VideoRoundsLeft() : 0;
        ShowOnly(BTN_VIDEO_SPIN.Get(), "Extra spins for a video: " + std::to_string(left) + " left");
    };
    c->_OnVideoRoundEnd = [this] { ShowOnly(COUNTDOWN.Get(), "Come back soon for more spins"); };
    // Displays nothing itself; it only asks the controller to open the video rounds again.
    c->_OnVideoRoundActive = [this] {
        if (MiniGame_Controller* m = SpinControler.Get()) m->ReopenVideoRounds();
    };
    // The controller may have set its cycle up before the hooks were bound: show it now.
    c->InitGame();
}

// Comparing each object with part switches the other two off in the same pass, so callers need not
// know what was visible before.
void LuckyWheelView::ShowOnly(engine::GameObject* part, const std::string& status) {
    for (auto* ref : {&BTN_FREE_SPIN, &BTN_VIDEO_SPIN, &COUNTDOWN})
        if (engine::GameObject* g = ref->Get()) g->SetActive(g == part);
    if (engine::Text* t = LBL_STATUS.Get()) t->SetText(status);
}

void LuckyWheelView::Setup(std::shared_ptr<ViewParams>) {
    if (engine::Text* t = LBL_MONEY.Get()) t->SetText(MenuBalanceText());
}

bool LuckyWheelView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::LUCKYWHEEL);
    return true;
}

void LuckyWheelView::OnSpin() {
    MiniGame_Controller* c = SpinControler.Get();
    // Tested before the sound, so a tap during a spin is silent and cannot start a second round.
    if (!c || c->spining) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    c->ValidateRound();
}

void LuckyWheelView::OnViewAdsSpin() {
    MiniGame_Controller* c = SpinControler.Get();
    if (!c || c->spining) return;
    RQ_Interface* ads = RQ_Interface::Current();
    // Covers both a missing ad service and one that cannot offer a video now; the player gets the
    // same message for either.
    if (!ads || !ads->canRewardView()) {
        Failed("Reward Ads not Available. Come back tomorrow!");
        return;
    }
    // The callback holds the controller, not this view, and resolves it when the video ends. If
    // the controller is gone by then, nothing happens and no message appears.
    engine::Ref<MiniGame_Controller> ctl(c);
    ads->Reward_Show([ctl](bool watched) {
        MiniGame_Controller* m = ctl.Get();
        if (!m) return;
        // The round is granted only for a watched video; otherwise the controller is left
        // untouched and the player can try again.
        if (watched)
            m->ValidateRound();
        else
            Failed("Check your network and try again!");
    });
}

void LuckyWheelView::OnSetting() {
    if (MiniGame_Controller* c = SpinControler.Get(); c && c->spining) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void LuckyWheelView::OnBack() {
    // Leaving is blocked until the wheel stops, so a round in progress is not cut off by this
    // button.
    if (MiniGame_Controller* c = SpinControler.Get(); c && c->spining) return;
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::BackEmptyWithView(ViewIndex::MenuView);
}

void LuckyWheelView::DeclareFields(engine::FieldBuilder<LuckyWheelView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("SpinControler", &LuckyWheelView::SpinControler)
        .Field("LBL_MONEY", &LuckyWheelView::LBL_MONEY)
        .Field("BTN_FREE_SPIN", &LuckyWheelView::BTN_FREE_SPIN)
        .Field("BTN_VIDEO_SPIN", &LuckyWheelView::BTN_VIDEO_SPIN)
        .Field("COUNTDOWN", &LuckyWheelView::COUNTDOWN)
        .Field("LBL_STATUS", &LuckyWheelView::LBL_STATUS);
}

} // namespace vaeloria
