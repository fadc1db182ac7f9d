/*
 * Fills the purchase notice from UnlockedDialogParams and closes it on back, by button or key.
 */
#include "game/ui/screens/UnlockedWarriorDialog.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

UnlockedWarriorDialog::UnlockedWarriorDialog() {
    Handle("OnBack", [this] { OnBack(); });
}

void UnlockedWarriorDialog::Setup(std::shared_ptr<DialogParams> dialogParams) {
    // Missing parameters and those of another type both give null here, which is logged and leaves
    // the message and portrait empty.
    auto* p = dynamic_cast<UnlockedDialogParams*>(dialogParams.get());
    if (!p) engine::Log::Error("[UnlockedWarriorDialog] opened without UnlockedDialogParams");
    if (engine::Text* t = msg.Get())
        t->SetText(p ? "<color=#FFF600>" + p->char_name + "</color> is Actived" : "");
    // The portrait's path comes from UI2DManager, so this dialog needs no avatar folder of its
    // own.
    if (engine::Image* img = avt.Get())
        img->sprite = p ? UI2DManager::I()->GetAvatar(p->img_name) : std::string();
}

void UnlockedWarriorDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide(this);
}

void UnlockedWarriorDialog::DeclareFields(engine::FieldBuilder<UnlockedWarriorDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    // Setup writes msg and avt only; title is bound here but keeps whatever text it already has.
    fields.Field("title", &UnlockedWarriorDialog::title)
        .Field("msg", &UnlockedWarriorDialog::msg)
        .Field("avt", &UnlockedWarriorDialog::avt);
}

} // namespace vaeloria
