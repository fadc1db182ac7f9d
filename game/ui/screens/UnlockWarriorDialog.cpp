/*
 * Fills the unlock offer from its parameters and turns the answer into a visit to the shop or a
 * plain close. The fighter is handed over through GlobalData::char_id, which Setup writes before
 * any answer is given.
 */
#include "game/ui/screens/UnlockWarriorDialog.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/widgets/UIFormat.h"
#include "game/data/ConfigDataManager.h"
#include "game/frame/GlobalData.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

UnlockWarriorDialog::UnlockWarriorDialog() {
    Handle("OnYES", [this] { OnYES(); });
    Handle("OnNO", [this] { OnNO(); });
    Handle("OnShopSkin", [this] { OnShopSkin(); });
}

void UnlockWarriorDialog::Setup(std::shared_ptr<DialogParams> dialogParams) {
    // The cast gives null for missing parameters and for those of another type alike; either way
    // the dialog is logged and shown with price 0 and no portrait.
    auto* p = dynamic_cast<UnlockDialogParams*>(dialogParams.get());
    if (!p) engine::Log::Error("[UnlockWarriorDialog] opened without UnlockDialogParams");
    int price = p ? p->price : 0;
    if (engine::Text* t = LBL_PRICE.Get())
        t->SetText("You need <color=#FFF600>" + engine::UIFormat::Number(int64_t(price), "0,0") +
                   "</color><sprite=0> to unlock this fighter");
    // Written even without parameters, as 0, so the fighter of an earlier offer does not linger.
    GlobalData::char_id = p ? p->char_id : 0;
    if (engine::Image* img = avatar.Get()) {
        const ConfigWarriorRecord* row = nullptr;
        if (p && ConfigDataManager::configWarrior)
            row = ConfigDataManager::configWarrior->GetRecord(p->char_id);
        img->sprite = row ? warriorAvatarPack + row->avatar + ".svg" : std::string();
    }
}

// Nothing is passed along with the switch, since Setup has already stored the fighter's id.
void UnlockWarriorDialog::OnYES() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide(this);
    ViewManager::SwitchView(ViewIndex::ShopView);
}

void UnlockWarriorDialog::OnShopSkin() {
    ViewManager::SwitchView(ViewIndex::ShopView);
}

// Also reached through the back key. GlobalData::char_id is not restored, so it still holds the
// declined fighter.
void UnlockWarriorDialog::OnNO() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide(this);
}

void UnlockWarriorDialog::DeclareFields(engine::FieldBuilder<UnlockWarriorDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("LBL_PRICE", &UnlockWarriorDialog::LBL_PRICE)
        .Field("avatar", &UnlockWarriorDialog::avatar)
        .Field("warriorAvatarPack", &UnlockWarriorDialog::warriorAvatarPack);
}

} // namespace vaeloria
