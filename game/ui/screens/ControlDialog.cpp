/*
 * Steps through the help pages and keeps the title in line with the page shown. Setup, OnNext and
 * OnPre all go through ShowPage, which takes any page number, so the callers add or subtract 1
 * without checking the ends.
 */
#include "game/ui/screens/ControlDialog.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/DialogPages.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

ControlDialog::ControlDialog() {
    Handle("OnNext", [this] { OnNext(); });
    Handle("OnPre", [this] { OnPre(); });
    Handle("OnBack", [this] { OnBack(); });
}

void ControlDialog::Setup(std::shared_ptr<DialogParams>) {
    ShowPage(0);
}

void ControlDialog::ShowPage(int page) {
    // Stores the wrapped page, not the requested one: with 5 pages, 5 becomes 0 and -1 becomes 4.
    // The title test needs that wrapped value.
    curentPage = ShowOnlyPage(tutorialStep, page);
    if (engine::Text* t = LBL_TITLE.Get()) t->SetText(curentPage < BASIC_PAGES ? BASIC_TITLE : ADVANCE_TITLE);
}

void ControlDialog::OnNext() {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    ShowPage(curentPage + 1);
}

void ControlDialog::OnPre() {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    ShowPage(curentPage - 1);
}

void ControlDialog::OnBack() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide();
}

void ControlDialog::DeclareFields(engine::FieldBuilder<ControlDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("LBL_TITLE", &ControlDialog::LBL_TITLE).Field("tutorialStep", &ControlDialog::tutorialStep);
}

} // namespace vaeloria
