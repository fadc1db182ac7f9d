/*
 * Shows the credits one page at a time and starts at the first page on each Setup. The next and
 * previous handlers pass currentPage plus or minus 1 straight to ShowPage and leave the ends of
 * the list to ShowOnlyPage.
 */
#include "game/ui/screens/CreditDialog.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/DialogPages.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

CreditDialog::CreditDialog() {
    Handle("OnNextPage", [this] { OnNextPage(); });
    Handle("OnPrevPage", [this] { OnPrevPage(); });
    Handle("OnClose", [this] { OnClose(); });
}

void CreditDialog::Setup(std::shared_ptr<DialogParams>) {
    ShowPage(0);
}

void CreditDialog::ShowPage(int page) {
    // The returned page is the wrapped one, so currentPage stays a valid index: with 3 pages,
    // asking for 3 stores 0.
    currentPage = ShowOnlyPage(contentList, page);
}

void CreditDialog::OnNextPage() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ShowPage(currentPage + 1);
}

void CreditDialog::OnPrevPage() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    ShowPage(currentPage - 1);
}

void CreditDialog::OnClose() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Hide();
}

void CreditDialog::DeclareFields(engine::FieldBuilder<CreditDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("contentList", &CreditDialog::contentList);
}

} // namespace vaeloria
