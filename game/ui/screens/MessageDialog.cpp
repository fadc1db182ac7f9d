/*
 * Fills the box from the parameters it is opened with and, on closing, hides it and hands true to
 * the stored callback, if there is one.
 */
#include "game/ui/screens/MessageDialog.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

MessageDialog::MessageDialog() {
    Handle("OnBack", [this] { OnBack(); });
}

void MessageDialog::Setup(std::shared_ptr<DialogParams> dialogParams) {
    auto* p = dynamic_cast<MessageDialogParams*>(dialogParams.get());
    if (!p) engine::Log::Error("[MessageDialog] opened without MessageDialogParams");
    if (engine::Text* t = msg.Get()) t->SetText(p ? p->msg : "");
    if (engine::Text* t = title.Get()) t->SetText(p ? p->title : "");
    _callback = p ? p->_callback : nullptr;
}

void MessageDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Copied to a local so that the closure does not read the member, which a later Setup may
    // overwrite before the callback runs.
    DialogResult callback = _callback;
    DialogManager::HideAndRun(this, [callback] {
        if (callback) callback(true);
    });
}

void MessageDialog::DeclareFields(engine::FieldBuilder<MessageDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("title", &MessageDialog::title).Field("msg", &MessageDialog::msg);
}

} // namespace vaeloria
