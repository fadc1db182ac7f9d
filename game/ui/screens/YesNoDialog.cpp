/*
 * Shows a yes or no question and reports the answer to its caller. Setup stores the callback and
 * fills in the words; both buttons lead to Answer, which has DialogManager hide the box and then
 * run the callback.
 */
#include "game/ui/screens/YesNoDialog.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

YesNoDialog::YesNoDialog() {
    Handle("OnYES", [this] { OnYES(); });
    Handle("OnNO", [this] { OnNO(); });
}

void YesNoDialog::Setup(std::shared_ptr<DialogParams> dialogParams) {
    // A null pointer and a record of another type both give null here. The callback is then
    // cleared, so an earlier caller's cannot be run by mistake.
    auto* p = dynamic_cast<YesNoDialogParams*>(dialogParams.get());
    if (!p) engine::Log::Error("[YesNoDialog] opened without YesNoDialogParams");
    _callback = p ? p->_callback : nullptr;
    if (engine::Text* t = LBL_CONTENT.Get()) t->SetText(p ? p->msg : "");
    if (engine::Text* t = title.Get()) t->SetText(p ? p->title : "");
    // The box is reused: a question without words of its own must not keep the last caller's.
    if (engine::Text* t = LBL_YES.Get()) t->SetText(p && !p->yesText.empty() ? p->yesText : "YES");
    if (engine::Text* t = LBL_NO.Get()) t->SetText(p && !p->noText.empty() ? p->noText : "NO");
}

void YesNoDialog::Answer(bool yes) {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogResult callback = _callback; // the answer may open this same box again
    // Captures copies and not this, so a Setup that replaces _callback cannot change who gets the
    // answer.
    DialogManager::HideAndRun(this, [callback, yes] {
        if (callback) callback(yes);
    });
}

void YesNoDialog::OnYES() {
    Answer(true);
}
void YesNoDialog::OnNO() {
    Answer(false);
}

void YesNoDialog::DeclareFields(engine::FieldBuilder<YesNoDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("title", &YesNoDialog::title)
        .Field("LBL_CONTENT", &YesNoDialog::LBL_CONTENT)
        .Field("LBL_YES", &YesNoDialog::LBL_YES)
        .Field("LBL_NO", &YesNoDialog::LBL_NO);
}

} // namespace vaeloria
