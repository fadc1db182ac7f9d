/*
 * Shows the amount on offer and reports a single yes or no to whoever opened the dialog. Setup
 * takes the callback from the parameters, and both buttons end in Answer, which hides the dialog
 * and hands over the result.
 */
#include "game/ui/screens/FreeMoneyDialog.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

FreeMoneyDialog::FreeMoneyDialog() {
    Handle("OnYES", [this] { OnYES(); });
    Handle("OnNO", [this] { OnNO(); });
}

void FreeMoneyDialog::Setup(std::shared_ptr<DialogParams> dialogParams) {
    // Null parameters or ones of another type give a null pointer here; the dialog still works,
    // but its answer goes nowhere.
    auto* p = dynamic_cast<YesNoDialogParams*>(dialogParams.get());
    _callback = p ? p->_callback : nullptr;
    if (engine::Text* t = LBL_NUMBER.Get()) t->SetText("+" + std::to_string(AMOUNT));
}

void FreeMoneyDialog::Answer(bool yes) {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogResult callback = std::exchange(_callback, nullptr); // answered once
    DialogManager::HideAndRun(this, [callback, yes] {
        if (callback) callback(yes);
    });
}

void FreeMoneyDialog::OnYES() {
    Answer(true);
}
void FreeMoneyDialog::OnNO() {
    Answer(false);
}

void FreeMoneyDialog::DeclareFields(engine::FieldBuilder<FreeMoneyDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("LBL_NUMBER", &FreeMoneyDialog::LBL_NUMBER);
}

} // namespace vaeloria
