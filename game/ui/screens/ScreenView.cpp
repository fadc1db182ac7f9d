/*
 * Gives a menu page its shared behaviour from declared data alone: which backdrop to show, where
 * back leads, and which further buttons merely click. The constructor registers the working
 * buttons, Awake adds the names in pendingHandlers, and Setup and PreWalkIn fill in the balance
 * and the backdrop.
 */
#include "game/ui/screens/ScreenView.h"

#include "engine/assets/FieldSet.h"
#include "game/frame/GlobalData.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

ScreenView::ScreenView() {
    Handle("OnBack", [this] {
        PlayMenuSound(MenuSoundIndex::BACK);
        ViewManager::SwitchView(backView);
    });
    Handle("OnShop", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        // Set before the switch, so the shop page finds the first fighter selected when it is set
        // up.
        GlobalData::char_id = 0;
        ViewManager::SwitchView(ViewIndex::ShopView);
    });
    Handle("OnSetting", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        DialogManager::Show(DialogIndex::SettingDialog);
    });
}

void ScreenView::Awake() {
    // Fields are set before Awake, and the group binds the buttons after it.
    for (const std::string& name : pendingHandlers)
        Handle(name, [] { PlayMenuSound(MenuSoundIndex::CLICK); });
}

void ScreenView::Setup(std::shared_ptr<ViewParams>) {
    if (engine::Text* t = LBL_MONEY.Get()) t->SetText(MenuBalanceText());
}

bool ScreenView::PreWalkIn() {
    // The field is a plain int cast without a range check, so the declared value must be one of
    // the UI2D values.
    UI2DManager::I()->ShowUI(UI2DManager::UI2D(backdrop));
    return true;
}

void ScreenView::DeclareFields(engine::FieldBuilder<ScreenView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("backdrop", &ScreenView::backdrop)
        .Field("backView", &ScreenView::backView)
        .Field("LBL_MONEY", &ScreenView::LBL_MONEY)
        .Field("pendingHandlers", &ScreenView::pendingHandlers);
}

} // namespace vaeloria
