#include "game/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/View.h"
#include "game/ui/screens/MenuView.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/PanelDialog.h"
#include "game/ui/screens/PauseView.h"
#include "game/ui/screens/RewardView.h"
#include "game/ui/screens/ScreenView.h"
#include "game/ui/screens/SelectModeView.h"
#include "game/ui/screens/YesNoDialog.h"

namespace vaeloria {

using engine::ComponentRegistry;

namespace {
// Every view and dialog names its index in its template.
template <class T> auto RegisterView(const char* name) {
    return ComponentRegistry::Register<T>(name)
        .Field("viewID", static_cast<ViewIndex T::*>(&View::viewID))
        .Field("texturesUnloadWhenDestroy",
               static_cast<std::vector<std::string> T::*>(&View::texturesUnloadWhenDestroy));
}
template <class T> auto RegisterDialog(const char* name) {
    return ComponentRegistry::Register<T>(name)
        .Field("dialogID", static_cast<DialogIndex T::*>(&BaseDialog::dialogID))
        .Field("texturesUnloadWhenDestroy",
               static_cast<std::vector<std::string> T::*>(&BaseDialog::texturesUnloadWhenDestroy));
}
} // namespace

void RegisterUIComponents() {
    RegisterUIHandlerComponent();
    RegisterViewComponents();
    RegisterDialogComponents();
    RegisterUI2DManagerComponent();

    RegisterView<MenuView>("MenuView").Field("LBL_MONEY", &MenuView::LBL_MONEY);
    RegisterView<SelectModeView>("SelectModeView")
        .Field("LBL_MONEY", &SelectModeView::LBL_MONEY)
        .Field("LBL_MODE_NAME", &SelectModeView::LBL_MODE_NAME)
        .Field("LBL_REWARD", &SelectModeView::LBL_REWARD)
        .Field("LBL_RULE", &SelectModeView::LBL_RULE)
        .Field("ACTIVE_BTN", &SelectModeView::ACTIVE_BTN)
        .Field("LBL_DIFF", &SelectModeView::LBL_DIFF)
        .Field("BTN_DIFF", &SelectModeView::BTN_DIFF);
    RegisterView<ScreenView>("ScreenView")
        .Field("backdrop", &ScreenView::backdrop)
        .Field("backView", &ScreenView::backView)
        .Field("LBL_MONEY", &ScreenView::LBL_MONEY)
        .Field("pendingHandlers", &ScreenView::pendingHandlers);
    RegisterView<PauseView>("PauseView");
    RegisterView<RewardView>("RewardView")
        .Field("LBL_TITLE", &RewardView::LBL_TITLE)
        .Field("LBL_REWARD", &RewardView::LBL_REWARD)
        .Field("TOTAL_COIN", &RewardView::TOTAL_COIN)
        .Field("BTN_CLAIM", &RewardView::BTN_CLAIM)
        .Field("BTN_CLAIM_X2", &RewardView::BTN_CLAIM_X2)
        .Field("BTN_END_TOURNAMENT", &RewardView::BTN_END_TOURNAMENT)
        .Field("BTN_REPLAY", &RewardView::BTN_REPLAY)
        .Field("BTN_MAIN_MENU", &RewardView::BTN_MAIN_MENU);

    RegisterDialog<YesNoDialog>("YesNoDialog")
        .Field("title", &YesNoDialog::title)
        .Field("LBL_CONTENT", &YesNoDialog::LBL_CONTENT);
    RegisterDialog<MessageDialog>("MessageDialog")
        .Field("title", &MessageDialog::title)
        .Field("msg", &MessageDialog::msg);
    RegisterDialog<PanelDialog>("PanelDialog").Field("pendingHandlers", &PanelDialog::pendingHandlers);
}

} // namespace vaeloria
